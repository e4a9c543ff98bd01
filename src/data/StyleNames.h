// The names of the five fighting styles, as the selection screens show them.
#pragma once

inline constexpr const char* STYLE_NAMES[5] = {"かくとうか", "マーシャルアーツ", "テコンド", "じゅうどうか", "ザンバロックス"};
