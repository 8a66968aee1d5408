#include "app/rundialer.h"

// The private copy of the distribution folder (VOXTAL.ex_): it works in the directory it is
// started in, beside its files.
int main(int argc, char* argv[])
{
    return vox::RunDialer(argc, argv, {});
}
