#pragma once

namespace vox {

// The application-wide hourglass for loading, converting and printing steps; the normal
// pointer comes back when it goes out of scope.
class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace vox
