moonhop_add(contact_sheet_test.cpp)
