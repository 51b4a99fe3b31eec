#pragma once

#include <string>

// A component that answers operations called by name (there is no reflection to find
// them). Returns false for a name it does not know.
class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    virtual bool ReceiveMessage(const std::string& method) = 0;
};
