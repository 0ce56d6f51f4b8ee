/*
 * A software painter on a grid of float colours with a separate alpha, plus the noise and mask
 * helpers that go with it. Shapes, lines, glows and masks work out how much of each pixel they
 * cover and pass that to Blend, which mixes with what is already there, so later calls lie on top
 * of earlier ones. Shade is the exception and overwrites. Pixel centres sit at +0.5 and y grows
 * downwards. Colours may leave the 0..1 range while painting; they are clamped when ToRgba makes
 * bytes.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace
{
// Each step is reversible, so different inputs never collide. Zero maps to zero.
uint32_t MixBits(uint32_t x)
{
	x ^= x >> 16;
	x *= 0x7FEB352Du;
	x ^= x >> 15;
	x *= 0x846CA68Bu;
	x ^= x >> 16;
	return x;
}

// Negative coordinates wrap to large unsigned values and hash like any others.
double Lattice(int x, int y, uint32_t seed)
{
	return HashUnit(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed);
}

// Whether the point lies inside the polygon, by the even-odd rule.
bool InsidePolygon(const std::vector<SPoint2>& points, double x, double y)
{
	bool inside = false;
	// j trails i by one and starts at the last point, so the closing edge is tested as well.
	for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
	{
		const SPoint2& a = points[i];
		const SPoint2& b = points[j];
		// Only edges whose ends lie on different sides of y count. That skips horizontal edges,
		// keeps the divisor from being zero, and counts a corner shared by two edges consistently.
		if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
			inside = !inside;
	}
	return inside;
}

// Adding 0.5 makes the caller's truncating cast round: 0.5 becomes 128, and 1.0 gives 255.5, which
// is capped at 255.
float ToByteRange(float v)
{
	return std::min(255.0f, std::max(0.0f, v * 255.0f + 0.5f));
}
}

SColour Mix(SColour a, SColour b, double t)
{
	const float f = static_cast<float>(t);
	return SColour{a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f};
}

SColour Scale(SColour c, double factor)
{
	const float f = static_cast<float>(factor);
	return SColour{c.r * f, c.g * f, c.b * f};
}

SColour Rgb(int r, int g, int b)
{
	return SColour{r / 255.0f, g / 255.0f, b / 255.0f};
}

double Clamp01(double v)
{
	return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
}

// The edges must differ. Passing the larger one first gives a falling ramp instead of a rising
// one.
double SmoothStep(double edge0, double edge1, double v)
{
	const double t = Clamp01((v - edge0) / (edge1 - edge0));
	return t * t * (3.0 - 2.0 * t);
}

// The inputs are mixed one inside the other, so swapping a and b does not simply give the same
// value. Both 0 and 1 are possible results.
double HashUnit(uint32_t a, uint32_t b, uint32_t seed)
{
	return MixBits(a * 0x9E3779B1u ^ MixBits(b ^ MixBits(seed))) / 4294967295.0;
}

double ValueNoise(double x, double y, uint32_t seed)
{
	// Floor, not a plain cast, keeps cells even across zero: x = -0.3 belongs to cell -1 with tx =
	// 0.7.
	const double fx = std::floor(x);
	const double fy = std::floor(y);
	const int ix = static_cast<int>(fx);
	const int iy = static_cast<int>(fy);
	const double tx = x - fx;
	const double ty = y - fy;
	// These eased weights are level at both ends, so neighbouring cells join without a crease.
	const double sx = tx * tx * (3.0 - 2.0 * tx);
	const double sy = ty * ty * (3.0 - 2.0 * ty);
	const double top = Lattice(ix, iy, seed) + (Lattice(ix + 1, iy, seed) - Lattice(ix, iy, seed)) * sx;
	const double bottom = Lattice(ix, iy + 1, seed) + (Lattice(ix + 1, iy + 1, seed) - Lattice(ix, iy + 1, seed)) * sx;
	return top + (bottom - top) * sy;
}

// Each octave is twice as fine and half as strong. Dividing by the summed weights, 1.75 for three
// octaves, keeps the result within 0..1. At least one octave is needed, or the sum is 0 / 0.
double FractalNoise(double x, double y, int octaves, uint32_t seed)
{
	double sum = 0.0;
	double weight = 1.0;
	double total = 0.0;
	for (int octave = 0; octave < octaves; ++octave)
	{
		// A different seed for each octave keeps the layers from repeating one lattice at several
		// sizes.
		sum += ValueNoise(x, y, seed + static_cast<uint32_t>(octave) * 101u) * weight;
		total += weight;
		weight *= 0.5;
		x *= 2.0;
		y *= 2.0;
	}
	return sum / total;
}

CCanvas::CCanvas(int width, int height)
	: m_Width(width)
	, m_Height(height)
	, m_Colour(static_cast<std::size_t>(width) * height)
	, m_Alpha(static_cast<std::size_t>(width) * height, 0.0f)
{
}

SColour CCanvas::Get(int x, int y) const
{
	return m_Colour[Index(x, y)];
}

void CCanvas::Blend(int x, int y, SColour colour, double alpha)
{
	// Pixels off the canvas are dropped here, so callers such as BlendMask need no clipping of
	// their own.
	if (x < 0 || y < 0 || x >= m_Width || y >= m_Height || alpha <= 0.0)
		return;
	const std::size_t i = Index(x, y);
	const double a = Clamp01(alpha);
	const double under = m_Alpha[i];
	// Half alpha over a half-clear pixel gives out = 0.75, and the new colour weighs 0.5 / 0.75,
	// or two thirds.
	const double out = a + under * (1.0 - a);
	if (out <= 0.0)
		return;
	// Over a clear pixel the colour is the new one, over an opaque one the weighted mix.
	const double weight = a / out;
	m_Colour[i] = Mix(m_Colour[i], colour, weight);
	m_Alpha[i] = static_cast<float>(out);
}

// Replaces colour and alpha everywhere, so anything painted earlier is lost and the canvas becomes
// opaque.
void CCanvas::Shade(const std::function<SColour(double x, double y)>& colour)
{
	for (int y = 0; y < m_Height; ++y)
		for (int x = 0; x < m_Width; ++x)
		{
			m_Colour[Index(x, y)] = colour(x + 0.5, y + 0.5);
			m_Alpha[Index(x, y)] = 1.0f;
		}
}

// The box excludes x1 and y1. The callback must set alpha, which starts at 0, or the pixel stays
// as it was.
void CCanvas::Tint(int x0, int y0, int x1, int y1, const std::function<SColour(double x, double y, double& alpha)>& colour)
{
	x0 = std::max(0, x0);
	y0 = std::max(0, y0);
	x1 = std::min(m_Width, x1);
	y1 = std::min(m_Height, y1);
	for (int y = y0; y < y1; ++y)
		for (int x = x0; x < x1; ++x)
		{
			double alpha = 0.0;
			const SColour c = colour(x + 0.5, y + 0.5, alpha);
			Blend(x, y, c, alpha);
		}
}

void CCanvas::FillShape(int x0, int y0, int x1, int y1, const std::function<bool(double x, double y)>& inside, SColour colour, double alpha)
{
	x0 = std::max(0, x0);
	y0 = std::max(0, y0);
	x1 = std::min(m_Width, x1);
	y1 = std::min(m_Height, y1);
	for (int y = y0; y < y1; ++y)
		for (int x = x0; x < x1; ++x)
		{
			// Sixteen samples on a 4 x 4 grid soften the edge: 4 hits give a quarter of alpha. The
			// callback runs 16 times a pixel, so a tight box matters.
			int hits = 0;
			for (int sy = 0; sy < 4; ++sy)
				for (int sx = 0; sx < 4; ++sx)
					hits += inside(x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0) ? 1 : 0;
			if (hits > 0)
				Blend(x, y, colour, alpha * hits / 16.0);
		}
}

void CCanvas::FillPolygon(const std::vector<SPoint2>& points, SColour colour, double alpha)
{
	if (points.size() < 3)
		return;
	double left = points[0].x, right = points[0].x, top = points[0].y, bottom = points[0].y;
	for (const SPoint2& p : points)
	{
		left = std::min(left, p.x);
		right = std::max(right, p.x);
		top = std::min(top, p.y);
		bottom = std::max(bottom, p.y);
	}
	// FillShape excludes its upper bounds, hence the + 1.
	FillShape(static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)), static_cast<int>(std::ceil(right)) + 1,
		static_cast<int>(std::ceil(bottom)) + 1, [&points](double x, double y) { return InsidePolygon(points, x, y); }, colour, alpha);
}

void CCanvas::FillDisc(double cx, double cy, double radius, SColour colour, double alpha)
{
	FillEllipse(cx, cy, radius, radius, colour, alpha);
}

void CCanvas::FillEllipse(double cx, double cy, double rx, double ry, SColour colour, double alpha)
{
	const int x0 = static_cast<int>(std::floor(cx - rx)) - 1;
	const int y0 = static_cast<int>(std::floor(cy - ry)) - 1;
	const int x1 = static_cast<int>(std::ceil(cx + rx)) + 2;
	const int y1 = static_cast<int>(std::ceil(cy + ry)) + 2;
	for (int y = std::max(0, y0); y < std::min(m_Height, y1); ++y)
		for (int x = std::max(0, x0); x < std::min(m_Width, x1); ++x)
		{
			// Scaled so that the rim lies at distance 1, which requires radii other than zero.
			const double dx = (x + 0.5 - cx) / rx;
			const double dy = (y + 0.5 - cy) / ry;
			// The distance from the rim in pixels, near enough for a soft edge of one pixel.
			const double rim = (1.0 - std::sqrt(dx * dx + dy * dy)) * std::min(rx, ry);
			// On a disc of radius 10, a pixel centre 9.8 out has rim 0.2 and coverage 0.7.
			const double coverage = Clamp01(rim + 0.5);
			if (coverage > 0.0)
				Blend(x, y, colour, alpha * coverage);
		}
}

void CCanvas::FillBelow(double x0, double x1, const std::function<double(double x)>& top, const std::function<SColour(double x, double y)>& colour, double alpha)
{
	for (int x = std::max(0, static_cast<int>(std::floor(x0))); x < std::min(m_Width, static_cast<int>(std::ceil(x1))); ++x)
	{
		// The height is asked once per column. An edge at 10.3 covers 0.7 of row 10 and all of the
		// rows beneath, down to the canvas bottom.
		const double edge = top(x + 0.5);
		for (int y = std::max(0, static_cast<int>(std::floor(edge))); y < m_Height; ++y)
		{
			const double coverage = Clamp01(y + 1.0 - edge);
			Blend(x, y, colour(x + 0.5, y + 0.5), alpha * coverage);
		}
	}
}

void CCanvas::Glow(double cx, double cy, double radius, SColour colour, double alpha)
{
	const int x0 = static_cast<int>(std::floor(cx - radius));
	const int y0 = static_cast<int>(std::floor(cy - radius));
	const int x1 = static_cast<int>(std::ceil(cx + radius)) + 1;
	const int y1 = static_cast<int>(std::ceil(cy + radius)) + 1;
	for (int y = std::max(0, y0); y < std::min(m_Height, y1); ++y)
		for (int x = std::max(0, x0); x < std::min(m_Width, x1); ++x)
		{
			const double dx = x + 0.5 - cx;
			const double dy = y + 0.5 - cy;
			const double d = std::sqrt(dx * dx + dy * dy) / radius;
			if (d >= 1.0)
				continue;
			// Squaring makes the light drop quickly: halfway out, a quarter is left.
			const double fall = (1.0 - d) * (1.0 - d);
			Blend(x, y, colour, alpha * fall);
		}
}

void CCanvas::Line(SPoint2 a, SPoint2 b, double width, SColour colour, double alpha)
{
	const double dx = b.x - a.x;
	const double dy = b.y - a.y;
	const double length2 = dx * dx + dy * dy;
	// The soft edge reaches half a pixel past the half width, so this margin keeps it inside the
	// box.
	const double reach = width / 2.0 + 1.0;
	const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) - reach));
	const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y) - reach));
	const int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x) + reach)) + 1;
	const int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y) + reach)) + 1;
	for (int y = std::max(0, y0); y < std::min(m_Height, y1); ++y)
		for (int x = std::max(0, x0); x < std::min(m_Width, x1); ++x)
		{
			const double px = x + 0.5 - a.x;
			const double py = y + 0.5 - a.y;
			// Position of the nearest point along the segment. Clamping it rounds the ends, and a
			// segment of no length becomes a dot.
			const double t = length2 > 0.0 ? Clamp01((px * dx + py * dy) / length2) : 0.0;
			const double ex = px - t * dx;
			const double ey = py - t * dy;
			// A line of width 2 is solid up to 0.5 from its axis and gone at 1.5.
			const double coverage = Clamp01(width / 2.0 + 0.5 - std::sqrt(ex * ex + ey * ey));
			if (coverage > 0.0)
				Blend(x, y, colour, alpha * coverage);
		}
}

void CCanvas::BlendMask(const std::vector<float>& mask, int maskWidth, int x, int y, const std::function<SColour(int x, int y)>& colour, double alpha)
{
	// The height follows from the mask's size; an incomplete last row is ignored.
	const int maskHeight = maskWidth > 0 ? static_cast<int>(mask.size() / maskWidth) : 0;
	for (int my = 0; my < maskHeight; ++my)
		for (int mx = 0; mx < maskWidth; ++mx)
		{
			const float coverage = mask[static_cast<std::size_t>(my) * maskWidth + mx];
			// The callback receives canvas coordinates, not mask ones, and may be asked about
			// pixels outside the canvas, since Blend checks the bounds afterwards.
			if (coverage > 0.0f)
				Blend(x + mx, y + my, colour(x + mx, y + my), alpha * coverage);
		}
}

std::vector<uint8_t> CCanvas::ToRgba() const
{
	std::vector<uint8_t> bytes(static_cast<std::size_t>(m_Width) * m_Height * 4);
	// Colour is written as it is, not multiplied by alpha.
	for (std::size_t i = 0; i < m_Colour.size(); ++i)
	{
		bytes[i * 4 + 0] = static_cast<uint8_t>(ToByteRange(m_Colour[i].r));
		bytes[i * 4 + 1] = static_cast<uint8_t>(ToByteRange(m_Colour[i].g));
		bytes[i * 4 + 2] = static_cast<uint8_t>(ToByteRange(m_Colour[i].b));
		bytes[i * 4 + 3] = static_cast<uint8_t>(ToByteRange(m_Alpha[i]));
	}
	return bytes;
}

// Three box blurs in a row come close to a Gaussian. Cells outside count as zero while the divisor
// stays the full span, so masks fade at the border: with radius 1, an edge cell in a row of ones
// drops to 2/3 in the first horizontal sweep. Leave a margin around the shape if that matters.
void BlurMask(std::vector<float>& mask, int width, int height, int radius)
{
	if (radius <= 0)
		return;
	std::vector<float> line;
	const float span = static_cast<float>(2 * radius + 1);
	for (int pass = 0; pass < 3; ++pass)
	{
		for (int y = 0; y < height; ++y)
		{
			// Sums read this copy, because the mask is overwritten as the row proceeds.
			line.assign(mask.begin() + static_cast<std::ptrdiff_t>(y) * width, mask.begin() + static_cast<std::ptrdiff_t>(y + 1) * width);
			for (int x = 0; x < width; ++x)
			{
				float sum = 0.0f;
				for (int k = -radius; k <= radius; ++k)
				{
					const int at = x + k;
					sum += at >= 0 && at < width ? line[at] : 0.0f;
				}
				mask[static_cast<std::size_t>(y) * width + x] = sum / span;
			}
		}
		for (int x = 0; x < width; ++x)
		{
			// The vertical half works on the rows just blurred, again through a copy.
			line.resize(height);
			for (int y = 0; y < height; ++y)
				line[y] = mask[static_cast<std::size_t>(y) * width + x];
			for (int y = 0; y < height; ++y)
			{
				float sum = 0.0f;
				for (int k = -radius; k <= radius; ++k)
				{
					const int at = y + k;
					sum += at >= 0 && at < height ? line[at] : 0.0f;
				}
				mask[static_cast<std::size_t>(y) * width + x] = sum / span;
			}
		}
	}
}

// Takes the strongest value within a disc around each cell. Results go to a separate mask, so
// growth does not feed on itself. Radius 0 returns the mask unchanged.
std::vector<float> GrowMask(const std::vector<float>& mask, int width, int height, int radius)
{
	std::vector<float> grown(mask.size(), 0.0f);
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
		{
			float most = 0.0f;
			for (int dy = -radius; dy <= radius; ++dy)
				for (int dx = -radius; dx <= radius; ++dx)
				{
					const int sx = x + dx;
					const int sy = y + dy;
					// The squared distance rounds the corners: radius 2 reaches (1, 1) but not (2,
					// 1), since 5 is more than 4.
					if (sx >= 0 && sy >= 0 && sx < width && sy < height && dx * dx + dy * dy <= radius * radius)
						most = std::max(most, mask[static_cast<std::size_t>(sy) * width + sx]);
				}
			grown[static_cast<std::size_t>(y) * width + x] = most;
		}
	return grown;
}
