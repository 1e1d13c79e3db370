moonhop_add(course_pieces.cpp piece_parts.cpp)
