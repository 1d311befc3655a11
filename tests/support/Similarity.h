#pragma once

#include "engine/base/Bitmap.h"

namespace Velmora::Testing {

/// How alike two pictures of one size look: the structural similarity of their luma, the mean over
/// every Gaussian window of 11 x 11 pixels (a deviation of 1.5) that lies wholly inside them of how
/// alike their brightness, contrast and structure are there. 1 for the same picture, less the more
/// they differ; a picture smaller than a window counts as whole.
double Similarity(const Bitmap& a, const Bitmap& b);

}  // namespace Velmora::Testing
