# The folders are layers, and the build keeps each to the layers below it.
#
#   tessera_layer_root(TARGET FOLDER)   makes "FOLDER/..." includes reach TARGET
#                                       and, as it is public, whatever links TARGET
#
# The tree's root is on no include path. Each folder gets a root of its own in
# the build tree that holds only a link to the folder, so "engine/cgame.h" is
# found by everything that links the core, and "view/cboardview.h" only by what
# links the view: a layer that includes upwards fails to compile.
function(tessera_layer_root target folder)
  set(root ${PROJECT_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
