# The WaitUntil capture rule is the compiler's to enforce: each forbidden capture must fail to
# compile, and fail with the rule's own message (a snippet broken some other way does not pass),
# while the same snippet capturing only `this` compiles.
set(snippet ${CMAKE_CURRENT_LIST_DIR}/wait_until_capture.cpp)
add_test(NAME engine.wait_until_accepts_this
         COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -Werror -I${PROJECT_SOURCE_DIR} ${snippet})
foreach(capture IN ITEMS OWNING TWO_POINTERS)
  string(TOLOWER ${capture} name)
  add_test(NAME engine.wait_until_refuses_${name}
           COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -DCAPTURE_${capture} -I${PROJECT_SOURCE_DIR} ${snippet})
  set_tests_properties(engine.wait_until_refuses_${name} PROPERTIES
    PASS_REGULAR_EXPRESSION "a WaitUntil predicate may capture only `this`")
endforeach()
