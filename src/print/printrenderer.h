#pragma once

class QPagedPaintDevice;
class QPainter;

namespace vox {

class PagedPrintout;

// Paints every page of `printout` with the painter, which is active on `device`: each line
// in the printout's font at its place, a new device page between the pages.
void RenderPrintout(const PagedPrintout& printout, QPainter& painter, QPagedPaintDevice& device);

} // namespace vox
