#pragma once

#include <QComboBox>

// The face list of the font dialog and the font page: every face name drawn in its own face.
class CFontPreviewCombo : public QComboBox
{
    Q_OBJECT

  public:
    explicit CFontPreviewCombo(QWidget *parent = nullptr);

    void AddFace(const QString &face);
    // The face that draws a face's name: symbol faces show their name in a readable face.
    static QString PreviewFaceOf(const QString &face);
    void SetPreviewHeight(int height);
    int PreviewHeight() const { return m_previewHeight; }

  private:
    int m_previewHeight = 16;
};
