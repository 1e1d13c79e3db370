moonhop_add(termination.cpp
  assert.cpp component.cpp engine.cpp frame_pacing.cpp log.cpp math.cpp message.cpp object.cpp random.cpp routine.cpp
  scene.cpp time.cpp trace.cpp transform.cpp)
