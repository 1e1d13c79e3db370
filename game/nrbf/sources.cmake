# The progress-file codec; the file on disk that uses it is in game/save/.
moonhop_add(
  byte_reader.cpp
  canonical_json.cpp
  class_records.cpp
  class_schema.cpp
  player_data_reader.cpp
  player_data_writer.cpp
  record_graph.cpp
  record_walker.cpp
  utf8.cpp)
