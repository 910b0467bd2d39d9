# qxv_layer(NAME DEPS ...): the static library qxv_NAME from src/NAME/**/*.cpp. The layers below it
# (qxv_*) are linked PRIVATE: what a layer includes is its own business, and scripts/check-layers
# keeps the includes going down. Outside libraries are linked PUBLIC, as the tests and tools that
# use them directly reach them through the layer that wraps them.
# A layer whose folder holds no sources becomes an interface library.
add_library(qxv_all INTERFACE)

function(qxv_layer name)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp)
  set(layers ${L_DEPS})
  set(outside ${L_DEPS})
  list(FILTER layers INCLUDE REGEX "^qxv_")
  list(FILTER outside EXCLUDE REGEX "^qxv_")
  if(srcs)
    add_library(qxv_${name} STATIC ${srcs})
    target_include_directories(qxv_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(qxv_${name} PRIVATE ${layers} PUBLIC ${outside})
  else()
    add_library(qxv_${name} INTERFACE)
    target_include_directories(qxv_${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(qxv_${name} INTERFACE ${L_DEPS})
  endif()
  target_link_libraries(qxv_all INTERFACE qxv_${name})
endfunction()
