moonhop_add(input.cpp input_driver.cpp input_script.cpp platform_events.cpp platform_session.cpp)
