# Sounds: every recipe in sound/ renders with sox into a WAV of the same name (44.1 kHz, IMA ADPCM,
# mono) in the asset folder's sound/, where the game scene loads its clips by name. A clip is
# rendered again only when its recipe or the renderer changes.
find_program(MOONHOP_BASH bash REQUIRED)
find_program(MOONHOP_SOX sox REQUIRED)

file(GLOB sound_recipes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/sound/*.sfx)
list(SORT sound_recipes)
set(sound_renderer ${CMAKE_CURRENT_SOURCE_DIR}/sound/render_clip.sh)
set(sound_clips)
foreach(recipe IN LISTS sound_recipes)
  get_filename_component(clip_name ${recipe} NAME_WE)
  set(clip ${MOONHOP_ASSET_DIR}/sound/${clip_name}.wav)
  add_custom_command(OUTPUT ${clip}
    COMMAND ${MOONHOP_BASH} ${sound_renderer} ${recipe} ${clip}
    DEPENDS ${recipe} ${sound_renderer}
    COMMENT "Rendering sound/${clip_name}.wav"
    VERBATIM)
  list(APPEND sound_clips ${clip})
endforeach()
add_custom_target(moonhop_sounds ALL DEPENDS ${sound_clips})
