moonhop_add(append_log.cpp atomic_file.cpp folder_lock.cpp key_value_store.cpp stored_files_sync.cpp user_folders.cpp)
