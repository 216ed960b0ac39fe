/*
 * Holds the process-wide current view, GL context attributes and application pointer, and forwards
 * view sizes to the Director. A view's frame size reaches the director when the view is made
 * current and on each resize while it stays current; a resize at other times is just stored until
 * setCurrent().
 */
#include "engine/base/Application.h"

#include "engine/scene/Director.h"

namespace engine {

namespace {
RefPtr<GLView> g_currentView;
GLContextAttrs g_contextAttrs;
}  // namespace

Application* Application::s_instance = nullptr;

GLView* GLView::create(const std::string& name, const Size& frameSize) {
    return createAutoreleased<GLView>(name, frameSize);
}

bool GLView::init(const std::string& name, const Size& frameSize) {
    m_name = name;
    m_frameSize = frameSize;
    return true;
}

GLView* GLView::current() {
    return g_currentView.get();
}
void GLView::setCurrent(GLView* view) {
    // The handle retains the new view and releases the old one. Null drops the view and leaves the
    // director's last frame size in place.
    g_currentView = view;
    if (view)
        Director::getInstance()->setFrameSize(view->m_frameSize.width, view->m_frameSize.height);
}

void GLView::setFrameSize(const Size& size) {
    m_frameSize = size;
    if (g_currentView.get() == this) Director::getInstance()->setFrameSize(size.width, size.height);
}

// Goes straight to the director whether or not this view is current; nothing is kept here.
void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    Director::getInstance()->setDesignResolutionSize(width, height, policy);
}

Application::Application() {
    s_instance = this;
}
Application::~Application() {
    // If a later Application has taken over the pointer, it must survive this one's end.
    if (s_instance == this) s_instance = nullptr;
}
Application* Application::getInstance() {
    return s_instance;
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
    g_contextAttrs = attrs;
}
const GLContextAttrs& Application::getGLContextAttrs() {
    return g_contextAttrs;
}

}  // namespace engine
