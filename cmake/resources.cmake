# Resources, compiled from their sources into the module that serves them.

# Adds the resources that `folder`/resources.list names to `target`, which must also compile
# foundation/resources/directory.cpp.
function(kx_add_resources target folder)
  set(compiler ${PROJECT_SOURCE_DIR}/tools/compile_resources.py)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${KX_PYTHON} ${compiler} ${folder}/resources.list ${output}
    DEPENDS ${compiler} ${sources}
    COMMENT "Compiling the resources of ${target}")
  target_sources(${target} PRIVATE ${output})
endfunction()
