// A settings block with a distinct value in every field, reserved ones
// included, and its file image built by hand, so that a field written at the
// wrong offset shows.
#pragma once

#include "formats/SettingsFile.h"
#include "tests/formats/ByteImage.h"

#include <string>

namespace formatstest {

// Builds one set of settings twice, once through the struct members and once as bytes at explicit
// offsets, for the encoder and decoder to be held against. The two functions must be edited
// together: a value changed in one has to change in the other. The path length is the exception,
// since only the image holds it, taken from the path the caller passes.
inline formats::DesignSettings distinctSettings() {
    formats::DesignSettings s;
    s.m_reserved0 = 301;
    s.m_textIndent = 2;
    s.m_lineStyle = 3;
    s.m_rectangleStyle = 4;
    s.m_textFlags = 5;
    s.m_lineFlags = 6;
    s.m_rectangleFlags = 7;
    s.m_reserved16 = 51;
    s.m_currentFont = 9;
    s.m_lineWeight = 10;
    s.m_lineWeightCopy = 11;
    s.m_reserved24 = {0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6};
    s.m_reserved30 = 101;
    s.m_repeats = {12, 13, 14, 15};
    s.m_repeatOffsetX = {16, 18, 20, 22};
    // The one negative offset shows whether the sign survives the 16-bit word at offset 50.
    s.m_repeatOffsetY = {17, 19, -21, 23};
    s.m_colors = {0x00010203, 0x00040506, 0x00070809};
    s.m_reserved68 = {1.5f, 2.5f, 3.5f};
    s.m_textWidth = 4.5f;
    s.m_reserved84 = {5.5f, 6.5f, 7.5f, 8.5f};
    s.m_drawFieldOutline = 0;
    s.m_shadeFieldArea = 24;
    s.m_textDisplayOption = formats::FIELD_SHOW_NUMBER;
    return s;
}

inline ByteImage distinctSettingsImage(const std::string& path) {
    ByteImage i;
    i.put16(0, 301).put16(2, static_cast<int>(path.size())).put16(4, 2).put16(6, 3).put16(8, 4);
    i.put16(10, 5).put16(12, 6).put16(14, 7).put16(16, 51).put16(18, 9).put16(20, 10).put16(22, 11);
    i.putText(24, "\xA1\xA2\xA3\xA4\xA5\xA6").put16(30, 101);
    i.put16(32, 12).put16(34, 13).put16(36, 14).put16(38, 15);
    // The file interleaves the pairs that the struct keeps in two arrays: x 16, y 17, then x 18, y
    // 19, up to x 22, y 23.
    i.put16(40, 16).put16(42, 17).put16(44, 18).put16(46, 19).put16(48, 20).put16(50, -21);
    i.put16(52, 22).put16(54, 23);
    i.put32(56, 0x00010203).put32(60, 0x00040506).put32(64, 0x00070809);
    i.putFloat(68, 1.5f).putFloat(72, 2.5f).putFloat(76, 3.5f).putFloat(80, 4.5f);
    i.putFloat(84, 5.5f).putFloat(88, 6.5f).putFloat(92, 7.5f).putFloat(96, 8.5f);
    i.put16(100, 0).put16(102, 24).put16(104, formats::FIELD_SHOW_NUMBER).putText(106, path);
    return i;
}

} // namespace formatstest
