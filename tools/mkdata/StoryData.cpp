// The story league's list of computer pairs, "pair.txt": more lines than a
// league of eight needs, so that the lines drawn change from season to
// season, none naming the final battles' characters.
#include "mkdata/Generators.h"
#include "mkdata/SjisText.h"

namespace mkdata {

void WriteStoryData(DataWriter& out) {
  SjisText text;
  text.Line("/ The computer pairs of the story league.");
  text.Line("/ colour (0 at random, 1 up a palette), the pair, a substitute, then");
  text.Line("/ the candidates for a member given as ？？？？？");
  text.Line("#START");
  text.Line("1  たけし    ケンジ");
  text.Line("2  ひろみ    ゴロウ");
  text.Line("0  さくら    ダイスケ  みどり      / みどり stands in for either");
  text.Line("3  ジロウ    あきら");
  text.Line("4  ？？？？？  ユウキ  まこと  リョウ かおる テツヤ しのぶ ガンテツ はやと ミサキ");
  text.Line("5  げんた    トオル");
  text.Line("0  あゆみ    バンジョウ");
  text.Line("6  ゆうた    コウジ    まさる");
  text.Line("7  ヒカル    つよし");
  text.Line("8  サトミ    わたる");
  text.Line("#END");
  out.WriteText("pair.txt", text.Str());
}

}  // namespace mkdata
