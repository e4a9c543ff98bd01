#include "platform/SoundSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <system_error>

#include "host/Host.h"
#include "platform/Screen.h"
#include "platform/WaveSamples.h"

namespace {

// A buffer that cannot be made names these results in a second box.
bool NamedForBuffer(host::AudioResult r) {
  using host::AudioResult;
  return r == AudioResult::Allocated || r == AudioResult::BadFormat || r == AudioResult::InvalidParam ||
         r == AudioResult::NoAggregation || r == AudioResult::OutOfMemory || r == AudioResult::Uninitialized ||
         r == AudioResult::Unsupported;
}

// A refused volume or frequency is named for these; others get the caller's text.
const char* ControlErrorName(host::AudioResult r, const char* otherwise) {
  using host::AudioResult;
  return r == AudioResult::ControlUnavail || r == AudioResult::InvalidParam || r == AudioResult::PrioLevelNeeded
             ? GetDsErrorName(r)
             : otherwise;
}

void TellBufferRefused(host::AudioResult r) {
  ErrorBox("ＤＳバッファを作成出来ませんでした");
  if (NamedForBuffer(r)) ErrorBox(GetDsErrorName(r));
}

int32_t PercentToMillibels(int32_t percent) {
  // log10 of a whole percentage is exact at the powers of ten, so 10 % and 1 %
  // give exactly -1000 and -2000.
  return static_cast<int32_t>(1000.0 * (std::log10(static_cast<double>(percent)) - 2.0));
}

uint8_t SilenceByte(const host::PcmFormat& format) { return format.bitsPerSample == 8 ? 0x80 : 0; }

// Frames of music converted in one go on the way into the ring.
constexpr uint32_t BGM_CONVERT_FRAMES = 1024;

void TellNoDeviceOnce() {
  static bool told = false;
  if (told) return;
  told = true;
  host::ReportProblem("no sound device could be opened; the game runs without sound");
}

// A sound the game refuses is silence where it should play: one line says
// which file and why, the first time in the run (a piece of music starts
// again with every scene that plays it). A missing file is left to the
// caller's own message.
void ReportWaveOpenRefusal(const char* path, uint32_t result) {
  const char* why = nullptr;
  switch (result) {
    case WAVEERR_CANNOTOPEN: return;
    case WAVEERR_NOTWAVE: why = "not a RIFF WAVE file, or its format chunk is too short"; break;
    case WAVEERR_FORMATSHORT: why = "the WAVE format chunk is cut short"; break;
    case WAVEERR_NOMEMORY: why = "no memory for the WAVE format"; break;
    case CHUNKERR_NOTFOUND: why = "no RIFF WAVE header or no format chunk"; break;
    default: why = "the WAVE file's chunks cannot be read"; break;
  }
  host::ReportFileProblemOnce(path, why);
}

// A file cut short inside its sound plays the part that is there, and says
// so: a sound or a piece that stops early would otherwise go unexplained.
void ReportCutWave(const char* path, const ChunkInfo& data, const char* plays) {
  if (data.missing == 0) return;
  host::ReportFileProblemOnce(path, "the file ends " + std::to_string(data.missing) +
                                        " bytes before the end of its WAVE data; " + plays);
}

void ReportUnplayableFormat(const char* path, const WaveFormat& f) {
  char why[160];
  std::snprintf(why, sizeof why,
                "a WAVE format the game does not play (format tag %u, %u channels, %u bits, %u Hz, %u-byte blocks)",
                f.formatTag, f.channels, f.bitsPerSample, static_cast<unsigned>(f.samplesPerSec), f.blockAlign);
  host::ReportFileProblemOnce(path, why);
}

}  // namespace

const char* GetDsErrorName(host::AudioResult result) {
  using host::AudioResult;
  switch (result) {
    case AudioResult::Unsupported: return "DSERR_UNSUPPORTED";
    case AudioResult::Generic: return "DSERR_GENERIC";
    case AudioResult::NoAggregation: return "DSERR_NOAGGREGATION";
    case AudioResult::OutOfMemory: return "DSERR_OUTOFMEMORY";
    case AudioResult::InvalidParam: return "DSERR_INVALIDPARAM";
    case AudioResult::Allocated: return "DSERR_ALLOCATED";
    case AudioResult::ControlUnavail: return "DSERR_CONTROLUNAVAIL";
    case AudioResult::InvalidCall: return "DSERR_INVALIDCALL";
    case AudioResult::PrioLevelNeeded: return "DSERR_PRIOLEVELNEEDED";
    case AudioResult::BadFormat: return "DSERR_BADFORMAT";
    case AudioResult::NoDriver: return "DSERR_NODRIVER";
    case AudioResult::AlreadyInitialized: return "DSERR_ALREADYINITIALIZED";
    case AudioResult::BufferLost: return "DSERR_BUFFERLOST";
    case AudioResult::OtherAppHasPrio: return "DSERR_OTHERAPPHASPRIO";
    case AudioResult::Uninitialized: return "DSERR_UNINITIALIZED";
    case AudioResult::Ok: break;
  }
  return "Unknown HRESULT";
}

int32_t EffectVolumeToMillibels(int32_t percent) {
  percent = std::clamp(percent, 1, 1000);
  // Above 100 % the level would be a gain the device refuses; it plays as recorded.
  if (percent >= 100) return 0;
  return PercentToMillibels(percent);
}

int32_t BgmVolumeToMillibels(int32_t percent) {
  percent = std::clamp(percent, 0, 100);
  if (percent == 100) return 0;
  if (percent == 0) return host::SILENT_MILLIBELS;
  return PercentToMillibels(percent);
}

// ---- one sample ------------------------------------------------------------------

void SoundSample::Release() {
  own.reset();  // stops it: the buffer goes with the sound
  buffer.reset();
  mixer = nullptr;
  loaded = 0;
}

int SoundSample::Load(const char* path, host::Mixer* mixer) {
  Release();
  std::unique_ptr<WaveFile> file;
  std::unique_ptr<WaveFormat> format;
  ChunkInfo riff, data;
  if (const uint32_t opened = OpenWaveForRead(path ? path : "", file, format, riff); opened != 0) {
    ReportWaveOpenRefusal(path ? path : "", opened);
    char text[600];
    std::snprintf(text, sizeof text, "%sをオープンできませんでした", path ? path : "");
    ErrorBox(text);
    return 0;
  }
  if (FindWaveData(file.get(), data, riff) != 0) {
    host::ReportFileProblemOnce(path, "no data chunk in the WAVE file");
    ErrorBox("データをロード出来ませんでした");
    CloseWaveRead(file, format);
    return 0;
  }
  // The buffer: a playable format and at least one whole frame of data, in
  // the format the mixer plays.
  WaveSampleLayout layout;
  host::AudioResult made = host::AudioResult::Ok;
  std::vector<uint8_t> bytes, converted;
  const bool playable = GetWaveSampleLayout(*format, layout);
  const uint32_t frames = playable ? data.cksize / layout.blockAlign : 0;
  if (!playable) {
    made = host::AudioResult::BadFormat;
    ReportUnplayableFormat(path, *format);
  } else if (frames == 0) {
    made = host::AudioResult::InvalidParam;
    host::ReportFileProblemOnce(path, "the WAVE data holds not one whole sample");
  } else {
    try {
      bytes.resize(static_cast<size_t>(frames) * layout.blockAlign);
      if (!layout.identity) converted.resize(static_cast<size_t>(frames) * layout.out.BlockAlign());
    } catch (const std::bad_alloc&) {
      made = host::AudioResult::OutOfMemory;
    }
  }
  if (made != host::AudioResult::Ok) {
    TellBufferRefused(made);
    CloseWaveRead(file, format);
    return 0;
  }
  // Only now is there a part to play: a file cut before its first whole
  // sample, or in a format the game does not play, was named for that.
  ReportCutWave(path, data, "the sound plays the part there is");
  uint32_t read = 0;
  if (ReadWaveData(file.get(), static_cast<uint32_t>(bytes.size()), bytes.data(), data, read) != 0) {
    host::ReportFileProblemOnce(path, "the file ends inside its WAVE data");
    CloseWaveRead(file, format);
    return 0;
  }
  CloseWaveRead(file, format);
  if (!layout.identity) {
    ConvertWaveFrames(layout, bytes.data(), frames, converted.data());
    bytes = std::move(converted);
  }
  const host::PcmFormat pcm = layout.out;
  made = host::Mixer::CreateSample(pcm, std::move(bytes), buffer);
  if (made != host::AudioResult::Ok) {
    TellBufferRefused(made);
    return 0;
  }
  this->mixer = mixer;
  loaded = 1;
  return 1;
}

int SoundSample::Play() {
  if (!buffer || !mixer) return 0;
  if (!own) own = mixer->CreateBuffer(buffer);
  if (!own) return 0;
  if (own->IsPlaying()) {
    own->Stop();
    own->Rewind();
  }
  own->Play();
  return 1;
}

void SampleBlock::ReleaseSamples() {
  for (SoundSample& s : entries) s.Release();
}

void SampleBlock::ReleaseSamplesFrom(int32_t n) {
  n = std::clamp<int32_t>(n, 0, SAMPLES_PER_BLOCK);
  for (int32_t i = n; i < SAMPLES_PER_BLOCK; ++i) entries[i].Release();
  count = n;
}

// ---- the sound object --------------------------------------------------------------

SoundSystem::SoundSystem() {
  for (int32_t& c : channelSample_) c = -1;
}

SoundSystem::~SoundSystem() { Shutdown(); }

int SoundSystem::Init(bool hasWindow) {
  return Init(hasWindow, std::unique_ptr<host::Mixer>(new (std::nothrow) host::Mixer(SOUND_OUTPUT_RATE)));
}

int SoundSystem::Init(bool, std::unique_ptr<host::Mixer> mixer) {
  if (mixer_) return 1;
  if (!mixer) {
    ShowMessageBox("ダイレクトサウンドオブジェクトを作成出来ませんでした。", "ERROR!");
    return 0;
  }
  host_ = &host::Current();
  mixer_ = std::move(mixer);
  nullOutput_ = !host_->OpenAudio(mixer_->OutputRate(), &host::Mixer::Callback, mixer_.get());
  if (nullOutput_) {
    TellNoDeviceOnce();
    nullOutputMillis_ = host_->Millis();
  }
  run_ = 1;
  bgmWake_ = BgmWake::Start;
  bgmTick_ = 0;
  // On a clock the host moves itself the music's work runs as the clock
  // passes it, the first part of it now, as a worker would run up to its
  // first sleep.
  BgmWakeUp();
  ticker_ = host_->CreateClockTicker(BGM_TICK_MS, [this] { BgmWakeUp(); });
  if (ticker_) return 1;
  timer_ = host_->CreateWorkerTimer();
  try {
    thread_ = std::thread(&SoundSystem::BgmThreadEntry, this);
  } catch (const std::system_error&) {
    timer_.reset();
    if (!nullOutput_) host_->CloseAudio();
    mixer_.reset();
    host_ = nullptr;
    ShowMessageBox("ダイレクトサウンドオブジェクトを作成出来ませんでした。", "ERROR!");
    return 0;
  }
  return 1;
}

void SoundSystem::Shutdown() {
  run_ = 0;
  playing_ = 0;
  ticker_.reset();
  if (timer_) timer_->Cancel();
  if (thread_.joinable()) thread_.join();
  timer_.reset();
  {
    std::lock_guard<std::mutex> lock(bgmMutex_);
    CloseBgmLocked();
  }
  for (SampleBlock* b = firstBlock_; b;) {
    SampleBlock* next = b->next;
    delete b;
    b = next;
  }
  firstBlock_ = nullptr;
  for (int c = 0; c < SOUND_CHANNEL_COUNT; ++c) {
    if (mixer_) mixer_->Release(c);
    channelSample_[c] = -1;
  }
  if (mixer_) {
    if (!nullOutput_ && host_) host_->CloseAudio();
    mixer_.reset();
  }
  host_ = nullptr;
  nullOutput_ = false;
  sampleCount_ = 0;
  capacity_ = 0;
}

void SoundSystem::Update() {
  for (SampleBlock* b = firstBlock_; b; b = b->next)
    for (SoundSample& s : b->entries)
      if (s.guard > 0) --s.guard;
  if (nullOutput_) AdvanceNullOutput();
}

void SoundSystem::AdvanceNullOutput() {
  if (!mixer_ || !host_) return;
  // Nothing listens, but voices must still end and the music must move on,
  // at the pace a device would take them.
  const uint32_t now = host_->Millis();
  const uint32_t elapsed = std::min<uint32_t>(now - nullOutputMillis_, 1000);
  nullOutputMillis_ = now;
  int frames = static_cast<int>(static_cast<uint64_t>(elapsed) * static_cast<uint64_t>(mixer_->OutputRate()) / 1000);
  int16_t scratch[2 * 512];
  while (frames > 0) {
    const int n = std::min(frames, 512);
    mixer_->Mix(scratch, n);
    frames -= n;
  }
}

SoundSample* SoundSystem::GetSample(int32_t index, int grow) {
  if (index < 0) return nullptr;
  if (grow) {
    while (index >= capacity_)
      if (!AddSampleBlock()) return nullptr;
  }
  if (index >= capacity_) return nullptr;
  SampleBlock* b = firstBlock_;
  for (int32_t i = index / SAMPLES_PER_BLOCK; i > 0 && b; --i) b = b->next;
  return b ? &b->entries[index % SAMPLES_PER_BLOCK] : nullptr;
}

int SoundSystem::AddSampleBlock() {
  SampleBlock* block = new (std::nothrow) SampleBlock;
  if (!block) return 0;
  if (!firstBlock_) {
    firstBlock_ = block;
  } else {
    SampleBlock* last = firstBlock_;
    while (last->next) last = last->next;
    last->next = block;
    block->previous = last;
  }
  capacity_ += SAMPLES_PER_BLOCK;
  return 1;
}

int32_t SoundSystem::LoadSample(const char* file) {
  if (!mixer_) return -1;
  const int32_t index = sampleCount_;
  SoundSample* s = GetSample(index, 1);
  if (!s || !s->Load(file, mixer_.get())) return -1;
  ++sampleCount_;
  return index;
}

void SoundSystem::FreeSamplesFrom(int32_t first) {
  // Only a scene's own samples, at the top of the table, can be forgotten.
  if (first < 0 || first > sampleCount_) return;
  for (int32_t i = first; i < sampleCount_; ++i)
    if (SoundSample* s = GetSample(i, 0)) s->Release();
  sampleCount_ = first;
  // Voices that play one of them keep their share of its sound to the end.
  for (int32_t& c : channelSample_) c = -1;
}

int32_t SoundSystem::FindFreeChannel() {
  if (!mixer_) return -1;
  for (int c = 0; c < SOUND_CHANNEL_COUNT; ++c)
    if (!mixer_->IsPlaying(c)) return c;
  return -1;
}

int32_t SoundSystem::CountPlaying() {
  int32_t n = 0;
  for (int c = 0; c < SOUND_CHANNEL_COUNT; ++c) n += IsChannelPlaying(c);
  return n;
}

int SoundSystem::IsChannelPlaying(int32_t channel) {
  return mixer_ && channel >= 0 && channel < SOUND_CHANNEL_COUNT && mixer_->IsPlaying(channel) ? 1 : 0;
}

int32_t SoundSystem::PlaySample(int32_t sample, int32_t channel, int32_t frequency, int32_t volume, int32_t reuse) {
  if (!mixer_ || sample < 0 || sample >= sampleCount_ || channel >= SOUND_CHANNEL_COUNT) return -1;
  SoundSample* s = GetSample(sample, 0);
  if (!s || s->GetGuard() > 0) return -1;
  // Held back before a channel is sought: a request that finds none still
  // keeps the sample from retrying at once.
  s->SetGuard(SAMPLE_GUARD_FRAMES);

  int32_t ch = channel >= 0 ? channel : -1;
  if (ch < 0 && reuse) {
    for (int c = 0; c < SOUND_CHANNEL_COUNT; ++c) {
      if (channelSample_[c] == sample) {
        ch = c;
        break;
      }
    }
  }
  if (ch < 0) ch = FindFreeChannel();
  if (ch < 0) return -1;

  if (channelSample_[ch] == sample && mixer_->HasSound(ch)) {
    mixer_->Stop(ch);
    mixer_->Rewind(ch);
  } else {
    mixer_->Release(ch);
    if (mixer_->Duplicate(ch, s->GetBuffer()) != host::AudioResult::Ok) {
      channelSample_[ch] = -1;
      return -1;
    }
  }
  channelSample_[ch] = sample;

  host::AudioResult r = mixer_->SetVolume(ch, EffectVolumeToMillibels(volume));
  if (r != host::AudioResult::Ok) ErrorBox(ControlErrorName(r, "音量設定エラー"));

  frequency = std::clamp(frequency, 1, 1000);
  mixer_->SetFrequency(ch, 0);
  if (frequency != 100) {
    uint32_t rate = 0;
    r = mixer_->GetFrequency(ch, rate);
    if (r != host::AudioResult::Ok) {
      ErrorBox(ControlErrorName(r, "周波数取得エラー"));
    } else {
      // Rates beyond what a voice plays are held to its range.
      const uint64_t wanted = static_cast<uint64_t>(rate) * static_cast<uint32_t>(frequency) / 100;
      const uint32_t held = static_cast<uint32_t>(std::clamp<uint64_t>(wanted, host::MIN_FREQUENCY, host::MAX_FREQUENCY));
      if (mixer_->SetFrequency(ch, held) != host::AudioResult::Ok) ErrorBox("周波数設定エラー");
    }
  }
  mixer_->Play(ch);
  return ch;
}

// ---- music -------------------------------------------------------------------------

void SoundSystem::SetLoopPos(uint32_t milliseconds) {
  std::lock_guard<std::mutex> lock(bgmMutex_);
  loopPosMs_ = milliseconds;
}

void SoundSystem::CloseBgmLocked() {
  CloseWaveRead(bgmFile_, bgmFormat_);
  if (bgmBuffer_) bgmBuffer_->Stop();
  bgmBuffer_.reset();
}

int SoundSystem::PlayBgm(const char* path, int loop) {
  PauseBgm();
  std::lock_guard<std::mutex> lock(bgmMutex_);
  CloseBgmLocked();
  if (!mixer_ || !path) return 0;
  if (const uint32_t opened = OpenWaveForRead(path, bgmFile_, bgmFormat_, riffChunk_); opened != 0) {
    ReportWaveOpenRefusal(path, opened);
    return 0;
  }
  if (FindWaveData(bgmFile_.get(), dataChunk_, riffChunk_) != 0) {
    host::ReportFileProblemOnce(path, "no data chunk in the WAVE file");
    CloseWaveRead(bgmFile_, bgmFormat_);
    return 0;
  }
  bool playable = GetWaveSampleLayout(*bgmFormat_, bgmLayout_);
  if (!playable) ReportUnplayableFormat(path, *bgmFormat_);
  try {
    bgmScratch_.assign(playable && !bgmLayout_.identity ? size_t{BGM_CONVERT_FRAMES} * bgmLayout_.blockAlign : 0, 0);
  } catch (const std::bad_alloc&) {
    playable = false;
  }
  if (!playable) {
    CloseWaveRead(bgmFile_, bgmFormat_);
    return 0;
  }
  // The ring holds two seconds of what the mixer plays; the file is read in
  // its own blocks, converted on the way in where its format asks for it.
  const host::PcmFormat pcm = bgmLayout_.out;
  const uint32_t align = bgmLayout_.blockAlign;
  // Whole blocks only, so that a wrap never lands inside a frame.
  dataChunk_.cksize -= dataChunk_.cksize % align;
  // A piece without one whole sample sounds as silence until its end; one
  // cut short after some plays the part there is.
  if (dataChunk_.cksize == 0)
    host::ReportFileProblemOnce(path, "the WAVE data holds not one whole sample; the piece is silent");
  else
    ReportCutWave(path, dataChunk_, "the piece plays the part there is");
  uint64_t loopBytes = static_cast<uint64_t>(loopPosMs_) * bgmFormat_->avgBytesPerSec / 1000;
  loopBytes -= loopBytes % align;
  // A loop point at or past the end of the data loops the whole piece.
  if (loopBytes >= dataChunk_.cksize) loopBytes = 0;
  loopPosBytes_ = static_cast<uint32_t>(loopBytes);

  host::AudioResult made = host::AudioResult::Ok;
  bgmBuffer_ = mixer_->CreateStream(pcm, 2 * pcm.BytesPerSec(), made);
  if (!bgmBuffer_) {
    CloseWaveRead(bgmFile_, bgmFormat_);
    return 0;
  }
  endCountdown_ = -1;
  fadeKind_ = 0;
  bgmBuffer_->SetVolume(0);
  loop_ = loop;  // before the first fill: a piece shorter than the ring wraps in it
  FillBgmLocked(1);
  bgmBuffer_->Play();
  playing_ = 1;
  return 1;
}

int SoundSystem::FillBgm(int first) {
  std::lock_guard<std::mutex> lock(bgmMutex_);
  return FillBgmLocked(first);
}

bool SoundSystem::WrapBgmLocked() {
  if (FindWaveData(bgmFile_.get(), dataChunk_, riffChunk_) != 0) return false;
  dataChunk_.cksize -= dataChunk_.cksize % bgmLayout_.blockAlign;
  if (loopPosBytes_ > 0) {
    uint32_t skipped = 0;
    if (SkipWaveData(bgmFile_.get(), loopPosBytes_, dataChunk_, skipped) != 0 || skipped != loopPosBytes_) return false;
  }
  // Nothing to play after the wrap: the piece ends instead of wrapping for ever.
  return dataChunk_.cksize > 0;
}

uint32_t SoundSystem::StreamBgmLocked(uint8_t* dst, uint32_t left, uint8_t silence) {
  const uint32_t outAlign = bgmLayout_.out.BlockAlign();
  // A piece of a frame at the end of a region cannot hold a converted one.
  if (!bgmLayout_.identity && left < outAlign) {
    std::memset(dst, silence, left);
    return left;
  }
  // The bytes a read counts off make as many frames of the ring, read or
  // not: those a failed read lost sound as silence, and the stream goes on
  // behind them.
  const uint32_t inAlign = bgmLayout_.blockAlign;
  uint8_t* in = dst;
  uint32_t wanted = left;
  if (!bgmLayout_.identity) {
    const uint32_t frames = std::min(left / outAlign, BGM_CONVERT_FRAMES);
    wanted = frames * inAlign;
    in = bgmScratch_.data();
  }
  const uint32_t before = dataChunk_.cksize;
  uint32_t got = 0;
  const uint32_t r = ReadWaveData(bgmFile_.get(), wanted, in, dataChunk_, got);
  const uint32_t taken = before - dataChunk_.cksize;
  if (bgmLayout_.identity) {
    if (r != 0) std::memset(dst, silence, taken);
    return taken;
  }
  const uint32_t frames = taken / inAlign;
  if (r != 0) std::memset(dst, silence, static_cast<size_t>(frames) * outAlign);
  else ConvertWaveFrames(bgmLayout_, in, frames, dst);
  return frames * outAlign;
}

int SoundSystem::FillBgmLocked(int first) {
  host::StreamBuffer* buffer = bgmBuffer_.get();
  if (!buffer) return 0;
  const uint32_t size = buffer->Size();
  const uint32_t cursor = buffer->PlayCursor();
  if (endCountdown_ >= 0) {
    int64_t played = static_cast<int64_t>(cursor) - lastPlayPos_;
    if (played < 0) played += size;
    endCountdown_ -= static_cast<int32_t>(played);
    if (endCountdown_ <= 0) {
      endCountdown_ = 0;  // the piece is over: nothing resumes it
      buffer->Stop();
      playing_ = 0;
      return 1;
    }
  }
  lastPlayPos_ = cursor;

  uint32_t offset = 0, bytes = size;
  if (!first) {
    offset = lastFillPos_;
    int64_t n = static_cast<int64_t>(cursor) - lastFillPos_;
    if (n < 0) n += size;
    bytes = static_cast<uint32_t>(n);
    if (bytes == 0) return 1;
  }
  host::StreamRegion region;
  if (!buffer->Lock(offset, bytes, region)) return 0;
  lastFillPos_ = cursor;

  const uint8_t silence = SilenceByte(buffer->Format());
  for (int part = 0; part < 2; ++part) {
    uint8_t* dst = region.part[part];
    uint32_t left = dst ? region.bytes[part] : 0;
    while (left > 0) {
      if (endCountdown_ != -1) {
        std::memset(dst, silence, left);
        left = 0;
      } else if (dataChunk_.cksize > 0) {
        const uint32_t n = StreamBgmLocked(dst, left, silence);
        dst += n;
        left -= n;
      }
      if (endCountdown_ == -1 && dataChunk_.cksize == 0) {
        if (!loop_ || !WrapBgmLocked()) endCountdown_ = static_cast<int32_t>(size);
      }
    }
  }
  buffer->Unlock(region);
  return 1;
}

void SoundSystem::PauseBgm() {
  std::lock_guard<std::mutex> lock(bgmMutex_);  // waits for a running refill
  if (!bgmBuffer_) return;
  bgmBuffer_->Stop();
  playing_ = 0;
}

void SoundSystem::ResumeBgm() {
  std::lock_guard<std::mutex> lock(bgmMutex_);
  // A piece that played to its end stays ended; resumed, it would sound its
  // silence for ever and pass for music that still plays.
  if (!bgmBuffer_ || endCountdown_ == 0) return;
  bgmBuffer_->Play();
  playing_ = 1;
}

void SoundSystem::SetBgmVolume(int32_t percent) {
  std::lock_guard<std::mutex> lock(bgmMutex_);
  SetBgmVolumeLocked(percent);
}

void SoundSystem::SetBgmVolumeLocked(int32_t percent) {
  if (bgmBuffer_) bgmBuffer_->SetVolume(BgmVolumeToMillibels(percent));
}

void SoundSystem::StartBgmFade(uint8_t kind, int32_t length) {
  std::lock_guard<std::mutex> lock(bgmMutex_);
  fadeKind_ = kind;
  fadeLength_ = length;
  fadeTick_ = 0;
}

void SoundSystem::StepBgmFade() {
  std::lock_guard<std::mutex> lock(bgmMutex_);
  StepBgmFadeLocked();
}

void SoundSystem::StepBgmFadeLocked() {
  ++fadeTick_;
  if (fadeLength_ <= 0) fadeLength_ = 1;
  int32_t v = static_cast<int32_t>(static_cast<int64_t>(fadeTick_) * 100 / fadeLength_);
  if (fadeKind_ == 1) v = 100 - v;
  SetBgmVolumeLocked(v);
  if (fadeTick_ >= fadeLength_) fadeKind_ = 0;
}

void SoundSystem::BgmThreadEntry(SoundSystem* self) { self->BgmThreadLoop(); }

void SoundSystem::BgmThreadLoop() {
  // The first wake-up ran in Init, before the thread started.
  while (timer_->Sleep(BGM_TICK_MS))
    if (!BgmWakeUp()) return;
}

bool SoundSystem::BgmWakeUp() {
  // Every sleep of the music's work is one tick long. After the tick's sleep
  // the fade moves on a step; then, while music plays, the ring is refilled
  // every BGM_REFILL_TICKS ticks before the next sleep. The count of ticks is
  // never reset by pauses or new music.
  if (bgmWake_ == BgmWake::AfterTick) {
    std::lock_guard<std::mutex> lock(bgmMutex_);
    if (fadeKind_ != 0 && playing_) StepBgmFadeLocked();
    ++bgmTick_;
  }
  if (!run_) return false;
  if (!playing_) {
    bgmWake_ = BgmWake::Idle;
    return true;
  }
  if (bgmTick_ >= BGM_REFILL_TICKS) {
    bgmTick_ = 0;
    std::lock_guard<std::mutex> lock(bgmMutex_);  // a pause or a new piece waits for the refill
    if (playing_) FillBgmLocked(0);
  }
  bgmWake_ = BgmWake::AfterTick;
  return true;
}
