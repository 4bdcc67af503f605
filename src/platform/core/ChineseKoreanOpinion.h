#pragma once

#include <QByteArrayView>
#include <QString>

struct uchardet;

// A second opinion on bytes that a Japanese code page reads as kanji without a kana: the
// detector uchardet, whose statistics of Korean and Chinese text reach whole sentences that
// no list of common characters does ("입력 전압이 낮으면 경보" read in EUC-JP as "脊径 穿笑戚
// 碍生檎 井左"). One detector serves many texts in turn.
class ChineseKoreanOpinion
{
  public:
    ChineseKoreanOpinion();
    ~ChineseKoreanOpinion();
    ChineseKoreanOpinion(const ChineseKoreanOpinion &) = delete;
    ChineseKoreanOpinion &operator=(const ChineseKoreanOpinion &) = delete;

    // The Korean or Chinese encoding ("EUC-KR", "GB18030", "Big5") the detector takes the
    // bytes for, where they read whole in it; empty where it takes them for anything else.
    QString Of(QByteArrayView bytes);

  private:
    uchardet *m_detector;
};
