// Every test starts from the program-wide state the test program starts with,
// whatever ran before it and in whichever order or shard: a listener takes
// the state as a test starts and puts it back once the test and its fixture
// are gone, so that a test sets up only what it needs and leaves nothing
// behind for the next one.
//
// The Game, the fighters, their brains, the battle and the pads cannot be
// copied (they own drawing lists, stage lists and pictures through plain
// pointers): they are put back as the program builds them, destroyed and
// built anew where they stand, which is what a test found before it since
// no suite sets them up for all its tests. Data a test loads into the
// program-wide sets is freed, as none is loaded when a test starts; the
// hooks that cannot be read back are set to none, as the program starts
// them.
//
// Left to the tests themselves: the screen's patterns and the sound
// system's samples (a test releases what it made), the installed host and
// its keyboard and joysticks, and what the scenes and modes keep in their
// own files, which no test can reach.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "battle/Battle.h"
#include "battle/BattlePictures.h"
#include "battle/ReplayFile.h"
#include "battle/StatusPanel.h"
#include "battle/Weapon.h"
#include "data/BattleSetup.h"
#include "data/CharFrameDraw.h"
#include "data/CheerGirl.h"
#include "data/GraphicFiles.h"
#include "data/GraphicFrame.h"
#include "data/GraphicSets.h"
#include "data/HeadTable.h"
#include "data/Palette.h"
#include "data/Roster.h"
#include "data/ScriptVars.h"
#include "data/SkinColor.h"
#include "data/Stage.h"
#include "data/StageScriptHost.h"
#include "data/SystemResources.h"
#include "data/TilePat.h"
#include "fighter/ControlSources.h"
#include "fighter/ControlWorld.h"
#include "fighter/CpuBrain.h"
#include "fighter/CpuWorld.h"
#include "fighter/Fighter.h"
#include "fighter/FighterQueries.h"
#include "fighter/FighterServices.h"
#include "fighter/FighterWorld.h"
#include "fighter/NavGrid.h"
#include "game/Effect.h"
#include "game/Game.h"
#include "host/HeadlessHost.h"
#include "host/Host.h"
#include "platform/ColorTable.h"
#include "platform/FrameLoop.h"
#include "platform/InputPad.h"
#include "platform/PixelFormat.h"
#include "platform/Screen.h"
#include "platform/Random.h"
#include "platform/StartDirectory.h"
#include "scenes/InputAssignment.h"

namespace {

template <class T>
void Rebuild(T& object) {
  object.~T();
  new (&object) T();
}

// A copy of plain program-wide values: taken, then put back as they were.
template <class T>
class Kept {
 public:
  explicit Kept(T& live) : live_(live) {}
  void Take() { copy_ = live_; }
  void PutBack() { live_ = copy_; }

 private:
  T& live_;
  T copy_{};
};

template <class T, size_t N>
class Kept<T[N]> {
 public:
  explicit Kept(T (&live)[N]) : live_(live) {}
  void Take() { std::memcpy(copy_, live_, sizeof copy_); }
  void PutBack() { std::memcpy(live_, copy_, sizeof copy_); }

 private:
  T (&live_)[N];
  T copy_[N] = {};
};

// Loaded data owned by a program-wide pointer. None is loaded as a test
// starts; what the test loaded is freed after it. A test that threw away
// data it found loaded would leave the next one without it, and ends the run.
template <class P>
class Loaded {
 public:
  Loaded(const char* name, P& live) : name_(name), live_(live) {}
  void Take() { found_ = live_.get(); }
  void PutBack(const char* test) {
    if (live_.get() == found_) return;
    if (found_) {
      std::fprintf(stderr, "%s replaced %s, which it found loaded; no later test can have it back\n", test, name_);
      std::abort();
    }
    live_.reset();
  }

 private:
  const char* name_;
  P& live_;
  typename P::pointer found_ = nullptr;
};

template <class P, size_t N>
class Loaded<P[N]> {
 public:
  Loaded(const char* name, P (&live)[N]) {
    for (size_t i = 0; i < N; ++i) sets_[i] = std::make_unique<Loaded<P>>(name, live[i]);
  }
  void Take() {
    for (auto& s : sets_) s->Take();
  }
  void PutBack(const char* test) {
    for (auto& s : sets_) s->PutBack(test);
  }

 private:
  std::array<std::unique_ptr<Loaded<P>>, N> sets_;
};

class ProgramState {
 public:
  void Take() {
    for (ColorTable* tables : {g_PlayerColorTables, g_PanelColorTables})
      for (int t = 0; t < 8; ++t) KeptTable(tables, t).CopyFrom(&tables[t]);
    for (int p = 0; p < PAD_COUNT; ++p) pads_[p] = g_Pads[p];
    randomState_ = GetRandomState();
    startDir_ = g_StartDir;
    std::error_code ignored;
    workingDir_ = std::filesystem::current_path(ignored);
    stopRequested_ = host::g_HeadlessStopRequested.load();
    stageHooks_ = GetStageHooks();
    scriptHost_ = &GetStageScriptHost();
    weaponQueries_ = GetWeaponQueries();
    humanSource_ = &GetHumanInputSource();
    replaySource_ = GetReplayTrackSource();
    cpuSource_ = GetCpuControlSource();
    controlWorld_ = &GetControlWorld();
    cpuWorld_ = &GetCpuWorld();
    ground_ = &GetFighterGround();
    services_ = &GetFighterServices();
    ForEachValue([](auto& v) { v.Take(); });
    ForEachLoaded([](auto& l) { l.Take(); });
  }

  void PutBack(const char* test) {
    // The Game first and the battle last, as the program builds them: the
    // brains point at the fighters, and building the Game sets the battle
    // setup's line-up, which the kept values then put back.
    g_Battle.~Battle();
    g_CpuBrains.~CpuBrains();
    for (Fighter& f : g_Fighters) f.~Fighter();
    Rebuild(g_Game);
    for (Fighter& f : g_Fighters) new (&f) Fighter();
    new (&g_CpuBrains) CpuBrains();
    new (&g_Battle) Battle();

    ForEachLoaded([test](auto& l) { l.PutBack(test); });
    ForEachValue([](auto& v) { v.PutBack(); });
    for (ColorTable* tables : {g_PlayerColorTables, g_PanelColorTables})
      for (int t = 0; t < 8; ++t) tables[t].CopyFrom(&KeptTable(tables, t));
    for (int p = 0; p < PAD_COUNT; ++p) g_Pads[p] = pads_[p];
    SeedRandom(randomState_);
    g_StartDir = startDir_;
    std::error_code ignored;
    if (!workingDir_.empty()) std::filesystem::current_path(workingDir_, ignored);
    host::g_HeadlessStopRequested = stopRequested_;

    SetStageHooks(stageHooks_);
    SetStageScriptHost(scriptHost_);
    SetWeaponQueries(weaponQueries_);
    SetHumanInputSource(humanSource_);
    SetReplayTrackSource(replaySource_);
    SetCpuControlSource(cpuSource_);
    SetControlWorld(controlWorld_);
    SetCpuWorld(cpuWorld_);
    SetFighterGround(ground_);
    SetFighterServices(services_);
    // The hooks and modes that cannot be read back, as the program starts them.
    SetSpecialActionStep(nullptr);
    SetContactSink(nullptr);
    SetNavRebuildHook(nullptr);
    SetLeadingEdgeLookup(nullptr);
    SetEffectOwnerAction(nullptr);
    SetNavFillMode(NavFillMode::Memo);
    ResetNavFillStats();
    SetStatusPanelMode(StatusPanelMode::Kept);
    ResetStatusPanelStats();
    // What a run tells once, as the program starts with nothing told.
    host::ForgetToldFiles();
    ForgetShownErrorBoxes();
  }

 private:
  template <class F>
  void ForEachValue(F f) {
    f(battleSetup_), f(scriptVars_), f(replayRecording_), f(replayPlayback_), f(battleFrame_);
    f(strandedWeapons_), f(lifeWindowFaceBase_), f(survivalBodyPatterns_);
    f(resyncTiming_), f(frameCount_), f(stepCount_), f(fps_), f(appActive_), f(vsyncFlag_), f(showHitBoxes_);
    f(showFps_), f(putDamage_), f(fullScreen_), f(vsyncWait_), f(backGroundRun_), f(zoom_), f(keyLatch_);
    f(dirCounters_), f(buttonCounters_), f(pixelFormat_), f(blendTable_);
    f(rosterCount_), f(rosterTeamLimit_), f(skinCount_), f(cheerGirlCount_), f(headCount_), f(paletteFileCount_);
    f(charSelBodyPat_), f(frameSetCounts_), f(tileSetCounts_), f(spFrameSetCounts_), f(spTileSetCounts_);
    f(weaponFrameCount_), f(weaponTileCount_);
    f(menuCanvas_), f(fontPat_), f(damageFontPat_), f(menuBackPat_), f(menuFramePat_), f(effectPat_);
    f(statusPanelPatSurvival_), f(statusPanelPat_), f(gaugePat_), f(lifeDigitPat_), f(comboGaugePat_);
    f(shadowPat_), f(boxMarkPat_), f(facePat_), f(faceCount_), f(roundCallPat_), f(stageSelectPat_);
    f(itemPat_), f(weaponSheetPat_), f(systemSounds_);
  }
  template <class F>
  void ForEachLoaded(F f) {
    f(roster_), f(rosterTaken_), f(skins_), f(selectableSkin_), f(styleRosterSkin_), f(styleBodySkin_);
    f(battleSkin_), f(cheerGirls_), f(headSkinUsed_), f(headSkinPat_), f(frameSets_), f(tileSets_);
    f(spFrameSets_), f(spTileSets_), f(spFrameRemap_), f(weaponFrames_), f(weaponTiles_);
  }
  ColorTable& KeptTable(const ColorTable* tables, int t) {
    return (tables == g_PlayerColorTables ? playerTables_ : panelTables_)[t];
  }

  ColorTable playerTables_[8];
  ColorTable panelTables_[8];
  InputPad pads_[PAD_COUNT];
  uint32_t randomState_ = 0;
  std::string startDir_;
  std::filesystem::path workingDir_;
  bool stopRequested_ = false;
  StageHooks stageHooks_;
  StageScriptHost* scriptHost_ = nullptr;
  WeaponQueries weaponQueries_;
  InputSource* humanSource_ = nullptr;
  InputSource* replaySource_ = nullptr;
  CpuControlSource* cpuSource_ = nullptr;
  ControlWorld* controlWorld_ = nullptr;
  CpuWorld* cpuWorld_ = nullptr;
  FighterGround* ground_ = nullptr;
  FighterServices* services_ = nullptr;

  Kept<BattleSetup> battleSetup_{g_BattleSetup};
  Kept<int32_t[SCRIPT_VAR_COUNT]> scriptVars_{ScriptVars};
  Kept<int32_t> replayRecording_{g_ReplayRecording}, replayPlayback_{g_ReplayPlayback};
  Kept<uint32_t> battleFrame_{g_BattleFrame};
  Kept<uint8_t> strandedWeapons_{g_StrandedWeapons};
  Kept<int32_t> lifeWindowFaceBase_{g_LifeWindowFaceBase};
  Kept<int32_t[5]> survivalBodyPatterns_{g_SurvivalBodyPatterns};
  Kept<int32_t> resyncTiming_{g_ResyncTiming};
  Kept<uint32_t> frameCount_{g_FrameCount}, stepCount_{g_StepCount};
  Kept<int32_t> fps_{g_Fps}, appActive_{g_AppActive};
  Kept<uint8_t> vsyncFlag_{g_VsyncFlag};
  Kept<int32_t> showHitBoxes_{g_ShowHitBoxes}, showFps_{g_ShowFPS}, putDamage_{g_PutDamage};
  Kept<uint8_t> fullScreen_{g_FullScreen}, vsyncWait_{g_VsyncWait}, backGroundRun_{g_BackGroundRun}, zoom_{g_Zoom};
  Kept<uint8_t[KEY_LATCH_COUNT]> keyLatch_{g_KeyLatch};
  Kept<uint8_t[PAD_COUNT][4]> dirCounters_{g_DirCounters};
  Kept<uint8_t[PAD_COUNT][7]> buttonCounters_{g_ButtonCounters};
  Kept<PixelFormat> pixelFormat_{g_PixelFormat};
  Kept<uint8_t[64][64]> blendTable_{BlendTable};
  Kept<int32_t> rosterCount_{g_RosterCount}, rosterTeamLimit_{g_RosterTeamLimit}, skinCount_{g_SkinCount};
  Kept<int32_t> cheerGirlCount_{g_CheerGirlCount}, headCount_{g_HeadCount};
  Kept<uint16_t> paletteFileCount_{g_PaletteFileCount};
  Kept<int32_t> charSelBodyPat_{g_CharSelBodyPat};
  Kept<uint16_t[FRAME_SET_COUNT]> frameSetCounts_{g_FrameSetCounts}, tileSetCounts_{g_TileSetCounts};
  Kept<uint16_t[SPECIAL_SET_COUNT]> spFrameSetCounts_{g_SpFrameSetCounts}, spTileSetCounts_{g_SpTileSetCounts};
  Kept<uint16_t> weaponFrameCount_{g_WeaponFrameCount}, weaponTileCount_{g_WeaponTileCount};
  Kept<int32_t> menuCanvas_{g_MenuCanvas};
  Kept<int32_t[2]> fontPat_{g_FontPat};
  Kept<int32_t> damageFontPat_{g_DamageFontPat}, menuBackPat_{g_MenuBackPat}, menuFramePat_{g_MenuFramePat};
  Kept<int32_t> effectPat_{g_EffectPat}, statusPanelPatSurvival_{g_StatusPanelPatSurvival};
  Kept<int32_t> statusPanelPat_{g_StatusPanelPat}, gaugePat_{g_GaugePat}, lifeDigitPat_{g_LifeDigitPat};
  Kept<int32_t> comboGaugePat_{g_ComboGaugePat}, shadowPat_{g_ShadowPat}, boxMarkPat_{g_BoxMarkPat};
  Kept<int32_t> facePat_{g_FacePat}, faceCount_{g_FaceCount}, roundCallPat_{g_RoundCallPat};
  Kept<int32_t> stageSelectPat_{g_StageSelectPat}, itemPat_{g_ItemPat}, weaponSheetPat_{g_WeaponSheetPat};
  Kept<int32_t[SYSTEM_SOUND_COUNT]> systemSounds_{g_SystemSounds};

  Loaded<decltype(g_Roster)> roster_{"the roster", g_Roster};
  Loaded<decltype(g_RosterTaken)> rosterTaken_{"the roster's taken marks", g_RosterTaken};
  Loaded<decltype(g_Skins)> skins_{"the skins", g_Skins};
  Loaded<decltype(g_SelectableSkin)> selectableSkin_{"the selectable skins", g_SelectableSkin};
  Loaded<decltype(g_StyleRosterSkin)> styleRosterSkin_{"the styles' roster skins", g_StyleRosterSkin};
  Loaded<decltype(g_StyleBodySkin)> styleBodySkin_{"the styles' body skins", g_StyleBodySkin};
  Loaded<decltype(g_BattleSkin)> battleSkin_{"the battle skins", g_BattleSkin};
  Loaded<decltype(g_CheerGirls)> cheerGirls_{"the cheer girls", g_CheerGirls};
  Loaded<decltype(g_HeadSkinUsed)> headSkinUsed_{"the heads' skin marks", g_HeadSkinUsed};
  Loaded<decltype(g_HeadSkinPat)> headSkinPat_{"the heads' pictures", g_HeadSkinPat};
  Loaded<decltype(g_FrameSets)> frameSets_{"a frame set", g_FrameSets};
  Loaded<decltype(g_TileSets)> tileSets_{"a tile set", g_TileSets};
  Loaded<decltype(g_SpFrameSets)> spFrameSets_{"a special frame set", g_SpFrameSets};
  Loaded<decltype(g_SpTileSets)> spTileSets_{"a special tile set", g_SpTileSets};
  Loaded<decltype(g_SpFrameRemap)> spFrameRemap_{"a special frame remap", g_SpFrameRemap};
  Loaded<decltype(g_WeaponFrames)> weaponFrames_{"the weapon frames", g_WeaponFrames};
  Loaded<decltype(g_WeaponTiles)> weaponTiles_{"the weapon tiles", g_WeaponTiles};
};

class ProgramStateKeeper : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { state_.Take(); }
  void OnTestEnd(const ::testing::TestInfo& test) override {
    const std::string name = std::string(test.test_suite_name()) + "." + test.name();
    state_.PutBack(name.c_str());
  }

  ProgramState state_;
};

const bool g_keeperInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramStateKeeper);
  return true;
}();

}  // namespace
