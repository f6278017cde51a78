#pragma once

#include <functional>
#include <utility>

namespace zarvo {

// A page of the main window that is built the first time anything reaches
// for it: the window paints sooner, and a page nobody opens costs nothing.
template <class T> class PageSlot {
public:
    PageSlot() = default;
    PageSlot(const PageSlot&) = delete;
    PageSlot& operator=(const PageSlot&) = delete;

    // How the page is built; set once, before anything reaches for it.
    void Bind(std::function<T*()> build) { build_ = std::move(build); }

    T* get() const {
        if (!page_) {
            page_ = build_();
        }
        return page_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }
    // The page if it has been built, without building it.
    T* IfBuilt() const { return page_; }

private:
    std::function<T*()> build_;
    mutable T* page_ = nullptr;
};

} // namespace zarvo
