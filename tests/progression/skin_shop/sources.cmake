moonhop_add(skin_shop_test.cpp)
