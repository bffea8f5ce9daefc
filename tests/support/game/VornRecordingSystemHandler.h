#ifndef __VORN_RECORDING_SYSTEM_HANDLER_H__
#define __VORN_RECORDING_SYSTEM_HANDLER_H__

#include "SystemHandler.h"

#include <string>
#include <vector>

namespace vorntest
{
/**
 * Stands in for the platform in tests: the links handed to a browser, the quits asked for and the
 * window mode are recorded, never acted on. openURL answers opens (a browser that took the link).
 */
class RecordingSystemHandler : public cocos2d::SystemHandler
{
public:
    virtual bool openURL(const char* url)
    {
        urls.push_back(url);
        return opens;
    }
    virtual void quit() { ++quits; }
    virtual void setFullscreen(bool fullscreen) { m_bFullscreen = fullscreen; }
    virtual bool isFullscreen() { return m_bFullscreen; }

    std::vector<std::string> urls;
    bool opens = true;
    int quits = 0;

private:
    bool m_bFullscreen = false;
};
} // namespace vorntest

#endif
