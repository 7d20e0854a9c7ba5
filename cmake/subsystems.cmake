# The toolkit's layers, bottom up. Each is an object library b800_<layer> of b800/<layer>/*.cpp
# that links the layers beneath it, so the build states the architecture: pc <- screen <-
# window <- input <- dialog, with util beside, and term (the terminal backend) on pc alone.
# Object libraries pass on only their usage requirements, so a program that links a layer
# also names the object files of the layers beneath (b800_objects); an upward call then
# fails to link.
function(b800_layer name)
  cmake_parse_arguments(L "" "" "BELOW" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/b800/${name}/*.cpp)
  add_library(b800_${name} OBJECT ${sources})
  target_include_directories(b800_${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
  foreach(below IN LISTS L_BELOW)
    target_link_libraries(b800_${name} PUBLIC b800_${below})
  endforeach()
endfunction()

# The object files of the named layers, in link order.
function(b800_objects out)
  set(objs)
  foreach(layer IN LISTS ARGN)
    list(APPEND objs $<TARGET_OBJECTS:b800_${layer}>)
  endforeach()
  set(${out} ${objs} PARENT_SCOPE)
endfunction()
