# qxv_layer(NAME DEPS ...): the static library qxv_NAME from src/NAME/**/*.cpp.
# A layer whose folder holds no sources yet becomes an interface library, so that later
# layers can name it before it exists.
add_library(qxv_all INTERFACE)

function(qxv_layer name)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp)
  # Files named *_live.cpp belong to the live backend and are built like the others.
  if(srcs)
    add_library(qxv_${name} STATIC ${srcs})
    target_include_directories(qxv_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(qxv_${name} PUBLIC ${L_DEPS})
  else()
    add_library(qxv_${name} INTERFACE)
    target_include_directories(qxv_${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(qxv_${name} INTERFACE ${L_DEPS})
  endif()
  target_link_libraries(qxv_all INTERFACE qxv_${name})
endfunction()
