#pragma once

namespace vox {

// Ending the program after a failure it cannot go on from. Production ends the event loop;
// tests record the request, and the caller stops by itself either way.
class ProgramEnd
{
public:
    virtual ~ProgramEnd() = default;
    virtual void endProgram(int exitCode) = 0;
};

// Leaves the application's event loop with `exitCode` as soon as control returns to it.
class ApplicationEnd final : public ProgramEnd
{
public:
    void endProgram(int exitCode) override;
};

} // namespace vox
