// The pictures and sounds loaded at start that live for the whole run.
#pragma once

#include <cstdint>

constexpr int SYSTEM_SOUND_COUNT = 60;

// System sound table entries named by the Parts.
enum SystemSound : int {
  SND_CURSOUR = 0,  // "Sound\Cursour.wav"
  SND_CLICK = 1,    // "Sound\Click.wav"
};

extern int32_t g_MenuCanvas;
extern int32_t g_SystemSounds[SYSTEM_SOUND_COUNT];
extern int32_t g_FontPat[2];
// Faces of the face sheet, one per 8-pixel row; face n is g_FacePat + n.
extern int32_t g_FacePat;
extern int32_t g_FaceCount;

// Loads everything; 0 ends the start-up (the failing loader showed its message).
int LoadSystemResources();
void FreeGameData();
// Clears every table that LoadSystemResources fills and FreeGameData frees.
void ClearGameDataTables();

// Plays a system sound entry on the first free channel at 100 %.
void PlaySystemSound(int entry);
