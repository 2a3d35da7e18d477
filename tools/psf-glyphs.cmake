# Makes the picture font's glyphs beyond ASCII from PC screen fonts (PSF 1,
# 8 x 8, with their Unicode tables), as a C++ table sorted by code point:
#   cmake -DLATIN=Uni2-VGA8.psf.gz -DCYRILLIC=FullCyrSlav-VGA8.psf.gz -DOUT=font_glyphs.cpp -P psf-glyphs.cmake
# The letters of Latin-1 and Latin Extended-A come from LATIN, those of
# Cyrillic (U+0400..U+045F and Ukrainian's Ґ ґ) from CYRILLIC: console-setup's
# 8-pixel Uni2 font draws Г, П and Ф from the box pieces it shares them with,
# while its FullCyrSlav font has a glyph of its own for each. Greek is left
# out, as every 8-pixel console-setup font draws it from the wrong glyphs (box
# pieces where Γ and Ω should be), and ASCII keeps the picture font's own.
# The soft hyphen, which a name shows as nothing, is left out too.
# A console glyph is one column further left than the picture font's, whose ink
# is centred on column 4; it moves right by one where its last column is blank.
cmake_minimum_required(VERSION 3.25)
if(NOT LATIN OR NOT CYRILLIC OR NOT OUT)
  message(FATAL_ERROR "psf-glyphs.cmake needs -DLATIN=FONT.psf.gz -DCYRILLIC=FONT.psf.gz -DOUT=FILE.cpp")
endif()

# Reads the 8-pixel PSF 1 font `font` into `prefix`_hex (its bytes in hex) and
# `prefix`_glyph_of_CODE (the glyph of each code point in its Unicode table).
macro(read_font font prefix)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing: it comes with Debian's console-setup-linux")
  endif()
  set(plain ${OUT}.psf)
  execute_process(COMMAND gzip -dc ${font} OUTPUT_FILE ${plain} RESULT_VARIABLE unpacked)
  if(NOT unpacked EQUAL 0)
    message(FATAL_ERROR "${font}: gzip could not unpack it")
  endif()
  file(READ ${plain} ${prefix}_hex HEX)
  file(REMOVE ${plain})
  set(hex "${${prefix}_hex}")
  string(SUBSTRING "${hex}" 0 4 magic)
  byte_at(2 mode)
  byte_at(3 height)
  math(EXPR hasTable "${mode} & 2")
  if(NOT magic STREQUAL "3604" OR NOT height EQUAL 8 OR hasTable EQUAL 0)
    message(FATAL_ERROR "${font}: not an 8-pixel PSF 1 font with a Unicode table")
  endif()
  math(EXPR has512 "${mode} & 1")
  if(has512)
    set(glyphCount 512)
  else()
    set(glyphCount 256)
  endif()
  # The Unicode table: for each glyph its code points, then FFFE and the
  # sequences it also stands for (passed over), then FFFF.
  string(LENGTH "${hex}" hexLength)
  math(EXPR at "(4 + ${glyphCount} * 8) * 2")
  math(EXPR lastGlyph "${glyphCount} - 1")
  foreach(glyph RANGE ${lastGlyph})
    set(inSequence FALSE)
    while(TRUE)
      if(at GREATER_EQUAL hexLength)
        message(FATAL_ERROR "${font}: its Unicode table ends early")
      endif()
      string(SUBSTRING "${hex}" ${at} 2 low)
      math(EXPR next "${at} + 2")
      string(SUBSTRING "${hex}" ${next} 2 high)
      math(EXPR at "${at} + 4")
      math(EXPR code "0x${high}${low}")
      if(code EQUAL 65535)
        break()
      elseif(code EQUAL 65534)
        set(inSequence TRUE)
      elseif(NOT inSequence AND NOT DEFINED ${prefix}_glyph_of_${code})
        set(${prefix}_glyph_of_${code} ${glyph})
      endif()
    endwhile()
  endforeach()
endmacro()

function(byte_at offset result)
  math(EXPR at "${offset} * 2")
  string(SUBSTRING "${hex}" ${at} 2 pair)
  math(EXPR value "0x${pair}")
  set(${result} ${value} PARENT_SCOPE)
endfunction()

read_font(${LATIN} latin)
read_font(${CYRILLIC} cyrillic)

set(wanted "")
foreach(range "160;172;latin" "174;383;latin" "1024;1119;cyrillic" "1168;1169;cyrillic")
  list(GET range 0 first)
  list(GET range 1 last)
  list(GET range 2 from)
  foreach(code RANGE ${first} ${last})
    list(APPEND wanted "${code}:${from}")
  endforeach()
endforeach()

set(rowsText "")
set(count 0)
foreach(entry ${wanted})
  string(REPLACE ":" ";" entry "${entry}")
  list(GET entry 0 code)
  list(GET entry 1 from)
  if(NOT DEFINED ${from}_glyph_of_${code})
    continue()
  endif()
  set(hex "${${from}_hex}")
  math(EXPR base "4 + ${${from}_glyph_of_${code}} * 8")
  set(rows "")
  set(lastColumn 0)
  foreach(row RANGE 7)
    math(EXPR offset "${base} + ${row}")
    byte_at(${offset} bits)
    list(APPEND rows ${bits})
    math(EXPR lastColumn "${lastColumn} | (${bits} & 1)")
  endforeach()
  set(line "")
  foreach(bits ${rows})
    if(lastColumn EQUAL 0)
      math(EXPR bits "${bits} >> 1")
    endif()
    math(EXPR bits "${bits}" OUTPUT_FORMAT HEXADECIMAL)
    string(APPEND line "${bits}, ")
  endforeach()
  math(EXPR codeHex "${code}" OUTPUT_FORMAT HEXADECIMAL)
  string(REGEX REPLACE ", $" "" line "${line}")
  string(APPEND rowsText "    {${codeHex}, {${line}}},\n")
  math(EXPR count "${count} + 1")
endforeach()

get_filename_component(latinName ${LATIN} NAME)
get_filename_component(cyrillicName ${CYRILLIC} NAME)
file(WRITE ${OUT}.new
"// Made by tools/psf-glyphs.cmake from ${latinName} and ${cyrillicName} at build time: do not edit.
#include \"platform/graphics/font_glyphs.h\"

const FontGlyph kFontGlyphs[] = {
${rowsText}};
const int kFontGlyphCount = ${count};
")
file(RENAME ${OUT}.new ${OUT})
