moonhop_add(canvas_projection.cpp tutorial_builder.cpp tutorial_hand.cpp tutorial_manager.cpp tutorial_page.cpp tutorial_ui_mask.cpp)
