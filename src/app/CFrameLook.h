#pragma once

class CMainFrame;

// The frame's visual look: the Qt style and the palette that stand for one of
// the designed looks (command ids 210 to 218), kept in the registry.
class CFrameLook
{
  public:
    // Takes the stored look; Apply shows it.
    explicit CFrameLook(CMainFrame &frame);

    // Any other id than the designed ones is kept and shown as the default style.
    void Apply(int lookId);
    int Current() const { return m_lookId; }

  private:
    CMainFrame &m_frame;
    int m_lookId;
};
