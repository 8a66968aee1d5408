#pragma once

#include <functional>

class QPagedPaintDevice;
class QPainter;

namespace vox {

class PagedPrintout;

// Asked before each page (from 0) of how many: whether to go on.
using NextPage = std::function<bool(int index, int count)>;

// Paints every page of `printout` with the painter, which is active on `device`: each line
// in the printout's font at its place, a new device page between the pages. Returns whether
// every page was painted: `nextPage`, when given, can stop the job before a page.
bool RenderPrintout(const PagedPrintout& printout, QPainter& painter, QPagedPaintDevice& device,
                    const NextPage& nextPage = {});

} // namespace vox
