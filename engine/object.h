#pragma once

#include <memory>

namespace engine {

// Base of everything a Ref can point at. The life token expires when the object is
// deleted, which is how a Ref notices that its target is gone.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    const std::shared_ptr<const char>& lifeToken() const { return life_; }

private:
    std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
};

}  // namespace engine
