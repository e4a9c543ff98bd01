// The name and help text of one battle stage with its select picture, and one
// line of a stage script's #SOUND section.
#pragma once

#include <cstdint>
#include <memory>

class TextReader;

class StageInfo {
 public:
  StageInfo() = default;
  StageInfo(const StageInfo&) = delete;
  StageInfo& operator=(const StageInfo&) = delete;

  // Reads "Stage\Stage%02d_data.txt": "#NAME" and "#HELP" each take the token
  // after them, the last one counting. A missing file leaves both texts none;
  // one that is there without either, or whose tag has no text before the
  // file ends, is named on stderr, once in the run.
  void Load(int32_t stageNumber);
  // The same from an open reader. The tag that ends the data with no text
  // after it ("#NAME" or "#HELP"), else none.
  const char* LoadFrom(TextReader& reader);

  const char* GetName() const { return name_.get(); }
  const char* GetHelp() const { return help_.get(); }
  int16_t GetPicture() const { return picture_; }
  void SetPicture(int16_t pattern) { picture_ = pattern; }

 private:
  std::unique_ptr<char[]> name_;
  std::unique_ptr<char[]> help_;
  int16_t picture_ = -1;
};

// The sample stays loaded when the entry goes: the scene that ends the stage
// frees the samples from the first one on.
class StageSound {
 public:
  StageSound() = default;

  void SetId(int32_t id) { id_ = id; }
  int32_t GetId() const { return id_; }
  void SetSample(int32_t sample) { sample_ = sample; }
  int32_t GetSample() const { return sample_; }
  // The channel that plays it, or -1 (a sample that failed to load included).
  int32_t Play(int32_t frequency, int32_t volume, int32_t reuse) const;

 private:
  int32_t id_ = 0;
  int32_t sample_ = -1;
};
