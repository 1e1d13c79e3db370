moonhop_add(
  canonical_json_test.cpp
  golden_files_test.cpp
  hostile_input_test.cpp
  peer_test.cpp
  progress_file_test.cpp
  utf8_test.cpp)
