// A picture being painted by the screen generator: colours as floats, with the few strokes its scenes are made of.
//
// Painting uses only sums, products, quotients, square roots and integer hashing, so that the same build writes the
// same bytes on any machine.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct SColour
{
	float r = 0.0f;
	float g = 0.0f;
	float b = 0.0f;
};

struct SPoint2
{
	double x = 0.0;
	double y = 0.0;
};

SColour Mix(SColour a, SColour b, double t);
SColour Scale(SColour c, double factor);
SColour Rgb(int r, int g, int b);
double Clamp01(double v);
// 0 at edge0, 1 at edge1, smooth between.
double SmoothStep(double edge0, double edge1, double v);

// Noise of the generator, in 0 to 1, smooth between the whole-number lattice points.
double ValueNoise(double x, double y, uint32_t seed);
// Several octaves of value noise, each at twice the frequency and half the weight of the one before.
double FractalNoise(double x, double y, int octaves, uint32_t seed);
// A number in 0 to 1 drawn from the integers given.
double HashUnit(uint32_t a, uint32_t b, uint32_t seed);

class CCanvas
{
public:
	CCanvas(int width, int height);

	int Width() const { return m_Width; }
	int Height() const { return m_Height; }

	SColour Get(int x, int y) const;
	float GetAlpha(int x, int y) const { return m_Alpha[Index(x, y)]; }
	// Lays the colour over the pixel with the weight alpha; over a clear pixel it raises the pixel's alpha.
	void Blend(int x, int y, SColour colour, double alpha);

	// Every pixel opaque, of the colour the function gives for its centre.
	void Shade(const std::function<SColour(double x, double y)>& colour);
	// Every pixel of the box blended with the colour and weight the function gives (weight 0 leaves it).
	void Tint(int x0, int y0, int x1, int y1, const std::function<SColour(double x, double y, double& alpha)>& colour);
	// The points inside the shape, sampled four by four in each pixel of the box, blended with the colour.
	void FillShape(int x0, int y0, int x1, int y1, const std::function<bool(double x, double y)>& inside, SColour colour, double alpha);
	void FillPolygon(const std::vector<SPoint2>& points, SColour colour, double alpha);
	void FillDisc(double cx, double cy, double radius, SColour colour, double alpha);
	void FillEllipse(double cx, double cy, double rx, double ry, SColour colour, double alpha);
	// Everything below the line whose height the function gives for each column; the colour by row.
	void FillBelow(double x0, double x1, const std::function<double(double x)>& top, const std::function<SColour(double x, double y)>& colour, double alpha);
	// A light that fades from the centre to nothing at the radius, added with its weight.
	void Glow(double cx, double cy, double radius, SColour colour, double alpha);
	// A straight stroke of the width, with soft ends.
	void Line(SPoint2 a, SPoint2 b, double width, SColour colour, double alpha);
	// A coverage mask (one float a pixel, 0 to 1) laid over the picture at (x, y) in the colour.
	void BlendMask(const std::vector<float>& mask, int maskWidth, int x, int y, const std::function<SColour(int x, int y)>& colour, double alpha);

	// Bytes red, green, blue, alpha, rows top first.
	std::vector<uint8_t> ToRgba() const;

private:
	std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * m_Width + x; }

	int m_Width;
	int m_Height;
	std::vector<SColour> m_Colour;
	std::vector<float> m_Alpha;
};

// Softens a mask by three passes of a box of the radius, in both directions.
void BlurMask(std::vector<float>& mask, int width, int height, int radius);
// Grows a mask by the radius (the largest value within a square of it).
std::vector<float> GrowMask(const std::vector<float>& mask, int width, int height, int radius);
