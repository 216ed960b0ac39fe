#pragma once
// The application the host runs: it receives the launch, background and
// foreground moments. A GLView stands for the drawing surface the host made
// (window or phone surface): its name, its size in pixels and the design
// resolution laid over it.
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {

enum class ResolutionPolicy;

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

class GLView : public Ref {
  public:
    static GLView* create(const std::string& name, const Size& frameSize);
    bool init(const std::string& name, const Size& frameSize);

    // The view the engine draws to; the director retains nothing, this does.
    static GLView* current();
    static void setCurrent(GLView* view);

    const std::string& getViewName() const { return m_name; }
    const Size& getFrameSize() const { return m_frameSize; }
    // Also tells the director (window size in pixels).
    void setFrameSize(const Size& size);
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);

  private:
    std::string m_name;
    Size m_frameSize;
};

class Application {
  public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    // Asked before the surface exists; the default keeps 8 bits a channel, 24 depth, 8 stencil.
    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static const GLContextAttrs& getGLContextAttrs();

  private:
    static Application* s_instance;
};

}  // namespace engine
