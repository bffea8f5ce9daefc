/*
 * Shows a caption on a ribbon, with a time period and a place. The labels and the ribbon sprite
 * come from the "time-and-location" CCB file. init records each label's laid-out scale, and
 * setTexts shrinks a text from that scale when it is too wide for the ribbon's inner room. open
 * and close toggle visibility and run the matching timelines.
 */
#include "TimeAndLocationScreen.h"

#include "CCLabelBMFont.h"
#include "CCSprite.h"

NS_CC_BEGIN

// The ribbon's art has a frame and round corners: this much of its width on each side is not for text.
static const float kRibbonBorderShare = 0.04f;

TimeAndLocationScreen::TimeAndLocationScreen()
    : m_pLocationNameLabel(NULL), m_pTimePeriodLabel(NULL), m_pRibbon(NULL), m_fLocationNameScale(1.0f),
      m_fTimePeriodScale(1.0f)
{
}

bool TimeAndLocationScreen::init()
{
    registerMemberVariable("locationNameLabel", &m_pLocationNameLabel);
    registerMemberVariable("timePeriodLabel", &m_pTimePeriodLabel);
    registerMemberVariable("ribbon", &m_pRibbon);
    if (!initWithCCBFile("time-and-location"))
    {
        return false;
    }
    if (m_pLocationNameLabel)
    {
        // Read once, after the CCB file has set it, so later shrinks always start from the
        // designed size.
        m_fLocationNameScale = m_pLocationNameLabel->getScale();
    }
    if (m_pTimePeriodLabel)
    {
        m_fTimePeriodScale = m_pTimePeriodLabel->getScale();
    }
    setSlideDuration(0.25f);
    setVisible(false);
    return true;
}

void TimeAndLocationScreen::open()
{
    if (isVisible())
    {
        return;
    }
    setVisible(true);
    // When startOrFinish returns false and the file has no "open" timeline, onOpened is called
    // here directly so the opening still completes.
    if (!startOrFinish("open", callfunc_selector(TimeAndLocationScreen::onOpened), true) && !hasTimeline("open"))
    {
        onOpened();
    }
}

void TimeAndLocationScreen::close()
{
    if (!isVisible())
    {
        return;
    }
    m_bClosing = true;
    if (!startOrFinish("close", callfunc_selector(TimeAndLocationScreen::onClosed), true) && !hasTimeline("close"))
    {
        onClosed();
    }
}

void TimeAndLocationScreen::setTexts(const char* timePeriod, const char* locationName)
{
    setFittedText(m_pTimePeriodLabel, m_fTimePeriodScale, timePeriod);
    setFittedText(m_pLocationNameLabel, m_fLocationNameScale, locationName);
}

void TimeAndLocationScreen::setFittedText(CCLabelBMFont* label, float layoutScale, const char* text)
{
    if (!label)
    {
        return;
    }
    // Resetting to the layout scale first keeps an earlier shrink from sticking to a shorter text.
    label->setScale(layoutScale);
    label->setString(text ? text : "");
    // Widths can only be compared in the same parent's space, so a ribbon elsewhere leaves the
    // text unscaled.
    if (!m_pRibbon || m_pRibbon->getParent() != label->getParent())
    {
        return;
    }
    // Captions come from level scripts too, of any length: a long one shrinks rather than run over the frame.
    const float ribbonWidth = m_pRibbon->getContentSize().width * m_pRibbon->getScaleX();
    // E.g. a ribbon 500 wide at scaleX 1 gives room 460; a label 500 wide at layout scale 1.2
    // measures 600, so it gets scale 1.2 * 460 / 600 = 0.92, exactly 460 wide.
    const float room = ribbonWidth * (1.0f - 2.0f * kRibbonBorderShare);
    const float width = label->getContentSize().width * layoutScale;
    if (width > room)
    {
        label->setScale(layoutScale * room / width);
    }
}

NS_CC_END
