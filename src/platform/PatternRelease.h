// Who is told when the screen gives pattern slots back. The screen frees
// slots from a number up; the layers above that keep slot numbers of their
// own (the head table) forget the ones that are gone, so that nothing is ever
// drawn from a slot that no longer holds its picture.
#pragma once

#include <cstdint>

using PatternReleaseListener = void (*)(int32_t first);

// One listener, set at start-up; null for none.
void SetPatternReleaseListener(PatternReleaseListener listener);
// Called by the screen once the slots from `first` up have been given back.
void TellPatternsReleased(int32_t first);
