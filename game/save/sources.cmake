moonhop_add(progress_file.cpp cloud_progress.cpp)
