/*
 * Turns provinces sharing a group key into curved names on the terrain, and single provinces into
 * straight names at their text points. A fitted label gathers the group's pixels, fits two
 * regression lines, cuts them to the part the group covers, picks one, scales the text to it and
 * bends the glyphs along a curve through the group. Both kinds end in the same steps: each glyph
 * is tilted to the ground, then FinishLabel computes bounds and fills the vertex buffer. The
 * builder methods don't change the builder; results go into the caller's label set, where a slot
 * without geometry is empty.
 */
#include "maprender/MapLabelBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/Matrix.h"
#include "core/StringUtils.h"
#include "graphics/RenderDevice.h"
#include "graphics/VectorMaths.h"

namespace
{
constexpr float LABEL_TEXT_WIDTH = 100000.0f;
constexpr int LABEL_MEASURE_SIZE = 100000;
// The most blanks put between two letters when a short name is stretched along a long line.
constexpr int MAX_LABEL_SPACING = 19;
// A line is taken across when the other is longer by this factor in squared length.
constexpr float LINE_PREFERENCE = 1.2f;
// A run nearer the centre counts this much longer.
constexpr float CENTRE_WEIGHT = 1.4f;
// The corner (A, B, C, D) of each of a glyph quad's six vertices.
constexpr int LABEL_CORNER_OF_VERTEX[6] = {0, 1, 2, 1, 3, 2};
// The curve's direction is taken over this step of its parameter.
constexpr float TANGENT_STEP = 0.01f;

// A point or direction on the ground: x is world x, y is world z.
struct SLabelPoint
{
	float x = 0.0f;
	float y = 0.0f;
};

SLabelPoint operator+(SLabelPoint a, SLabelPoint b) { return {a.x + b.x, a.y + b.y}; }
SLabelPoint operator-(SLabelPoint a, SLabelPoint b) { return {a.x - b.x, a.y - b.y}; }
SLabelPoint operator*(SLabelPoint a, float s) { return {a.x * s, a.y * s}; }

float LabelLength(SLabelPoint a) { return std::sqrt(a.x * a.x + a.y * a.y); }

SLabelPoint LabelNormalised(SLabelPoint a)
{
	const float length = LabelLength(a);
	// A zero vector gives the x direction instead of a division by zero, so coinciding curve
	// points still yield a usable tangent.
	return length > 0.0f ? a * (1.0f / length) : SLabelPoint{1.0f, 0.0f};
}

SLabelPoint Turned(SLabelPoint a, float angle)
{
	// Turns from x towards y: (1, 0) by a quarter turn becomes (0, 1).
	const float c = std::cos(angle);
	const float s = std::sin(angle);
	return {a.x * c - a.y * s, a.x * s + a.y * c};
}

float AngleOf(SLabelPoint a) { return std::atan2(a.y, a.x); }

// The Catmull-Rom spline through p1 and p2 at t.
SLabelPoint LabelCurvePoint(SLabelPoint p0, SLabelPoint p1, SLabelPoint p2, SLabelPoint p3, float t)
{
	return {CatmullRom(p0.x, p1.x, p2.x, p3.x, t), CatmullRom(p0.y, p1.y, p2.y, p3.y, t)};
}

// The far point beyond a curve end: as far from the middle as the end, turned on by the bend the curve makes there.
SLabelPoint OuterPoint(SLabelPoint end, SLabelPoint middle, SLabelPoint other)
{
	const SLabelPoint out = end - middle;
	// The difference of two angles may leave the range of one turn, which does no harm as it is
	// used only through sine and cosine. With other (0, 0), middle (10, 0) and end (20, 10) the
	// bend is 45 degrees, so the outer point lies straight on in y at about (20, 24.1).
	const float bend = AngleOf(out) - AngleOf(middle - other);
	return end + Turned(LabelNormalised(out), bend) * LabelLength(out);
}

// The cells of the segment between the rounded points.
int RasterizeLabelLine(float x0, float y0, float x1, float y1, std::vector<SLineCell>& cells, int maxCount)
{
	return RasterizeLine(static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), static_cast<int>(std::lround(x1)),
		static_cast<int>(std::lround(y1)), cells, maxCount);
}

// The label text: upper case, with blanks and the characters the font draws.
std::string LabelText(const std::string& text, const CBitmapFont& font)
{
	std::string upper = text;
	StringToUpper(upper);
	std::string kept;
	for (char c : upper)
	{
		const CBitmapFont::SGlyph* glyph = font.GetGlyph(static_cast<unsigned char>(c));
		if (c == ' ' || (glyph != nullptr && glyph->height > 0))
			kept += c;
	}
	return kept;
}

// Counts the characters that have a glyph with height, by the same test WarpLabelToGroup uses to
// pair characters with quads. Blanks kept by LabelText may count for nothing here, so a text can
// have a width and still draw nothing.
int DrawnGlyphs(const std::string& text, const CBitmapFont& font)
{
	return static_cast<int>(std::count_if(text.begin(), text.end(), [&font](char c) {
		const CBitmapFont::SGlyph* glyph = font.GetGlyph(static_cast<unsigned char>(c));
		return glyph != nullptr && glyph->height > 0;
	}));
}

void MeasureLabel(CBitmapFont& font, const std::string& text, int& width, int& height)
{
	uint16_t w = 0;
	uint16_t h = 0;
	font.MeasureText(text, LABEL_MEASURE_SIZE, LABEL_MEASURE_SIZE, STextPair{}, w, h);
	width = w;
	height = h;
}

// The text with the blanks after every character but the last.
std::string SpacedText(const std::string& text, int blanks)
{
	// "ABC" with two blanks becomes "A  B  C"; no blanks follow the last letter, as they would add
	// width without a glyph.
	std::string spaced;
	for (size_t i = 0; i < text.size(); ++i)
	{
		spaced += text[i];
		if (i + 1 < text.size())
			spaced.append(static_cast<size_t>(blanks), ' ');
	}
	return spaced;
}
}

// Takes the largest step not above the scale. The steps must ascend, since the search stops at the
// first larger one: with 1, 2, 4 a scale of 3 becomes 2. A scale below the first step is raised to
// it, so the result can exceed what was asked; without steps the scale passes unchanged.
float CMapLabelBuilder::SnapToSizeSteps(float scale, const std::vector<float>& steps)
{
	if (steps.empty())
		return scale;
	float snapped = steps[0];
	for (size_t i = 1; i < steps.size() && steps[i] <= scale; ++i)
		snapped = steps[i];
	return snapped;
}

std::string CMapLabelBuilder::SpreadLabelText(CBitmapFont& font, const std::string& text, float lineLength, float heightScale, int& height)
{
	// The width, in unscaled font units, that fills 0.7 of the line once scaled by heightScale. A
	// line of 200 at scale 0.5 gives 280: if one, two and three blanks measure 180, 260 and 340,
	// two are kept.
	const float limit = 0.7f * lineLength / heightScale;
	std::string kept = text;
	for (int blanks = 1; blanks <= MAX_LABEL_SPACING; ++blanks)
	{
		const std::string spaced = SpacedText(text, blanks);
		int spacedWidth = 0;
		int spacedHeight = 0;
		MeasureLabel(font, spaced, spacedWidth, spacedHeight);
		if (static_cast<float>(spacedWidth) >= limit)
			break;
		kept = spaced;
		// Written only for an accepted spacing; if one blank is already too wide, the caller's
		// height and the unspaced text stand.
		height = spacedHeight;
	}
	return kept;
}

// Pixel count, coordinate sums and extent of a group, all that the line fit needs. The extremes
// start inverted so that the first pixel sets both ends; they mean nothing while n is 0.
struct CMapLabelBuilder::SGroupPixels
{
	int64_t n = 0;
	int64_t sx = 0, sy = 0, sxy = 0, sxx = 0, syy = 0;
	int minX = std::numeric_limits<int>::max();
	int minY = std::numeric_limits<int>::max();
	int maxX = std::numeric_limits<int>::min();
	int maxY = std::numeric_limits<int>::min();
};

// Finds the best unbroken stretch of the line within the group, moves its cells to the front of
// the list and returns their number, 0 if there is none. What lies behind that number in the list
// is leftover. A centre with both coordinates negative means no centre, and then the longest
// stretch wins. groupOf must have an entry for each province id of the map.
int CMapLabelBuilder::FindLabelRun(std::vector<SLineCell>& cells, int count, const std::vector<int>& groupOf, int key, bool crossWater,
	bool openEnds, float centreX, float centreY) const
{
	const auto inGroup = [&](int id) { return id >= 0 && groupOf[static_cast<size_t>(id)] == key; };
	const auto isEnd = [&](const SLineCell& cell) {
		const int id = m_Map.ProvinceAt(cell.x, cell.y);
		return inGroup(id) && (m_Map.provinces[static_cast<size_t>(id)].land || openEnds);
	};
	const auto continues = [&](const SLineCell& cell) {
		const int id = m_Map.ProvinceAt(cell.x, cell.y);
		if (id < 0)
			return false;
		const SLabelProvince& province = m_Map.provinces[static_cast<size_t>(id)];
		return inGroup(id) || (!province.land && (province.lake || crossWater));
	};
	int first = 0;
	int last = count - 1;
	// Trims both ends of the line to cells where a label may begin or end, so that water does not
	// lengthen it there. Cells between them need only satisfy the looser test in continues.
	while (first < count && !isEnd(cells[static_cast<size_t>(first)]))
		++first;
	while (last >= 0 && !isEnd(cells[static_cast<size_t>(last)]))
		--last;
	if (first >= count)
	{
		// No cell can serve as an end, so the whole line is searched. With a count of 0 this makes
		// last -1, the loop is skipped and the result is 0.
		first = 0;
		last = count - 1;
	}
	const bool centred = centreX >= 0.0f || centreY >= 0.0f;
	int bestStart = 0;
	int bestLength = 0;
	float bestDistance = 0.0f;
	const auto finishRun = [&](int start, int length) {
		if (length == 0)
			return;
		float distance = std::numeric_limits<float>::max();
		if (centred)
		{
			for (int i = start; i < start + length; ++i)
			{
				const float dx = static_cast<float>(cells[static_cast<size_t>(i)].x) - centreX;
				const float dy = static_cast<float>(cells[static_cast<size_t>(i)].y) - centreY;
				distance = std::min(distance, dx * dx + dy * dy);
			}
		}
		// The first run that isn't empty is always taken; afterwards a tie keeps the earlier one.
		bool replaces = bestLength == 0;
		if (!replaces && !centred)
			replaces = length > bestLength;
		else if (!replaces)
		{
			// The nearer run gets the bonus, and the comparison drops fractions. Against a farther
			// run of 10 cells, a nearer one of 8 counts 11 and replaces it, while one of 7 counts
			// 9 and does not.
			const float weighted = static_cast<float>(length) * (distance < bestDistance ? CENTRE_WEIGHT : 1.0f);
			const float bestWeighted = static_cast<float>(bestLength) * (bestDistance < distance ? CENTRE_WEIGHT : 1.0f);
			replaces = static_cast<int>(weighted) > static_cast<int>(bestWeighted);
		}
		if (replaces)
		{
			bestStart = start;
			bestLength = length;
			bestDistance = distance;
		}
	};
	int start = first;
	for (int i = first; i <= last; ++i)
	{
		if (continues(cells[static_cast<size_t>(i)]))
			continue;
		finishRun(start, i - start);
		start = i + 1;
	}
	// The last run has no breaking cell after it to close it in the loop.
	finishRun(start, last + 1 - start);
	// The target never lies behind the source, so the overlapping forward copy keeps the cells
	// intact.
	std::copy(cells.begin() + bestStart, cells.begin() + bestStart + bestLength, cells.begin());
	return bestLength;
}

CMapLabelBuilder::SGroupPixels CMapLabelBuilder::GatherPixels(const std::vector<int>& groupOf, int key) const
{
	SGroupPixels pixels;
	// Province 0 belongs to no group.
	for (size_t id = 1; id < m_Map.provinces.size() && id < groupOf.size(); ++id)
	{
		if (groupOf[id] != key)
			continue;
		const SLabelProvince& province = m_Map.provinces[id];
		for (int y = province.boxY; y < province.boxY + province.boxHeight; ++y)
		{
			for (int x = province.boxX; x < province.boxX + province.boxWidth; ++x)
			{
				// Province boxes can overlap, so a pixel counts only for the province that owns
				// it; box parts outside the map give -1 and add nothing.
				if (m_Map.ProvinceAt(x, y) != static_cast<int>(id))
					continue;
				++pixels.n;
				pixels.sx += x;
				pixels.sy += y;
				// One factor is widened before multiplying, so that the product is formed in 64
				// bits.
				pixels.sxy += static_cast<int64_t>(x) * y;
				pixels.sxx += static_cast<int64_t>(x) * x;
				pixels.syy += static_cast<int64_t>(y) * y;
				pixels.minX = std::min(pixels.minX, x);
				pixels.maxX = std::max(pixels.maxX, x);
				pixels.minY = std::min(pixels.minY, y);
				pixels.maxY = std::max(pixels.maxY, y);
			}
		}
	}
	return pixels;
}

// Replaces the line by the longest stretch the group covers on it or on its parallels three pixels
// to either side, which helps where the fitted line just misses the land. The line stays as it was
// if none of the three has a run of two cells.
void CMapLabelBuilder::FitLineToRun(SLabelLine& line, const std::vector<int>& groupOf, int key, const SMapLabelEntry& entry) const
{
	const SLabelPoint along{line.x1 - line.x0, line.y1 - line.y0};
	const float length = LabelLength(along);
	if (length <= 0.0f)
		return;
	const SLabelPoint normal{-along.y / length, along.x / length};
	std::vector<SLineCell> cells;
	int best = 0;
	SLabelLine fitted = line;
	for (int k = -1; k <= 1; ++k)
	{
		const SLabelPoint shift = normal * (3.0f * static_cast<float>(k));
		const int count = RasterizeLabelLine(line.x0 + shift.x, line.y0 + shift.y, line.x1 + shift.x, line.y1 + shift.y, cells, MaxCells());
		const int run = FindLabelRun(cells, count, groupOf, key, entry.crossWater, entry.openEnds, -1.0f, -1.0f);
		if (run >= 2 && run > best)
		{
			best = run;
			fitted = SLabelLine{static_cast<float>(cells[0].x), static_cast<float>(cells[0].y),
				static_cast<float>(cells[static_cast<size_t>(run - 1)].x), static_cast<float>(cells[static_cast<size_t>(run - 1)].y), true};
		}
	}
	line = fitted;
}

// Fits the entry's text to all pixels of its group. Each false return comes before the label is
// written to, so the caller decides whether the slot is cleared or offered to another group.
bool CMapLabelBuilder::BuildFittedLabel(const std::vector<int>& groupOf, int key, const SMapLabelEntry& entry, CBitmapFont& font,
	MapLabel& label, const std::vector<float>& steps, float heightOffset) const
{
	if (entry.text.empty())
		return false;
	const SGroupPixels pixels = GatherPixels(groupOf, key);
	if (pixels.n == 0)
		return false;
	const double n = static_cast<double>(pixels.n);
	const double cross = n * static_cast<double>(pixels.sxy) - static_cast<double>(pixels.sx) * static_cast<double>(pixels.sy);
	const double xDenominator = n * static_cast<double>(pixels.sxx) - static_cast<double>(pixels.sx) * static_cast<double>(pixels.sx);
	const double yDenominator = n * static_cast<double>(pixels.syy) - static_cast<double>(pixels.sy) * static_cast<double>(pixels.sy);
	const double meanX = static_cast<double>(pixels.sx) / n;
	const double meanY = static_cast<double>(pixels.sy) / n;
	// A single pixel, row or column gives no line to fit: the name stands at the middle of the group.
	if (xDenominator == 0.0 || yDenominator == 0.0)
	{
		const SLabelProvince& province = m_Map.provinces[static_cast<size_t>(entry.province)];
		return PlaceText(label, entry.text, static_cast<float>(meanX), static_cast<float>(meanY), 0.0f, province.textScale, font);
	}
	// Least squares both ways: b1 is y per x, b2 is x per y. The pixels (0, 0), (1, 2), (2, 4)
	// give cross 12 and denominators 6 and 24, so b1 is 2 and b2 is 0.5. The second line serves
	// groups that stretch mainly along y.
	const double b1 = cross / xDenominator;
	const double b2 = cross / yDenominator;
	const auto onLine1 = [&](int x) { return static_cast<float>(meanY + b1 * (x - meanX)); };
	const auto onLine2 = [&](int y) { return static_cast<float>(meanX + b2 * (y - meanY)); };
	SLabelLine line1{static_cast<float>(pixels.minX), onLine1(pixels.minX), static_cast<float>(pixels.maxX), onLine1(pixels.maxX), true};
	SLabelLine line2{onLine2(pixels.minY), static_cast<float>(pixels.minY), onLine2(pixels.maxY), static_cast<float>(pixels.maxY), true};
	for (SLabelLine* line : {&line1, &line2})
	{
		FitLineToRun(*line, groupOf, key, entry);
		// Lines run from left to right, as the text follows their direction.
		if (line->x1 < line->x0)
			*line = SLabelLine{line->x1, line->y1, line->x0, line->y0, true};
	}
	const auto squared = [](const SLabelLine& l) { return (l.x1 - l.x0) * (l.x1 - l.x0) + (l.y1 - l.y0) * (l.y1 - l.y0); };
	// If line1 is 100 long, its weighted square is 12000: a line2 of 109 (11881) loses to it, one
	// of 110 (12100) wins.
	const SLabelLine& line = LINE_PREFERENCE * squared(line1) > squared(line2) ? line1 : line2;
	const float length = std::sqrt(squared(line));

	std::string text = LabelText(entry.text, font);
	int width = 0;
	int height = 0;
	MeasureLabel(font, text, width, height);
	if (width <= 0 || height <= 0 || length <= 0.0f)
		return false;
	// Area over length gives the group's mean breadth across the line. The text may take 0.7 of
	// the length and half the breadth: 20000 pixels on a line of 200 make a breadth of 100, so a
	// text 100 wide and 50 high gets width scale 1.4 and height scale 1. The smaller one is used,
	// and the length left over goes to blanks between the letters.
	const float thickness = static_cast<float>(pixels.n) / length;
	const float widthScale = 0.7f * length / static_cast<float>(width);
	const float heightScale = 0.5f * thickness / static_cast<float>(height);
	float scale = std::min(widthScale, heightScale);
	if (widthScale > heightScale)
		text = SpreadLabelText(font, text, length, heightScale, height);
	scale = SnapToSizeSteps(scale, steps);
	if (scale <= 0.0f || DrawnGlyphs(text, font) == 0)
		return false;

	label.font = &font;
	const SLabelPoint direction = LabelNormalised(SLabelPoint{line.x1 - line.x0, line.y1 - line.y0});
	const SLabelPoint side{-direction.y, direction.x};
	const SLabelPoint middle{(line.x0 + line.x1) / 2.0f, (line.y0 + line.y1) / 2.0f};
	// Steps back by half the scaled text height so that the text is centred across the line. It
	// uses the height after spreading and the snapped scale.
	const SLabelPoint anchor = middle - side * (static_cast<float>(height) * 0.5f * scale);
	label.vertices.clear();
	// The quads are built around the origin; WarpLabelToGroup adds the anchor and writes the final
	// ground positions.
	font.BuildWorldTextGeometry(label.vertices, text, SVector3{}, SVector3{side.x, 0.0f, side.y}, SVector3{direction.x, 0.0f, direction.y},
		scale * 20.0f, static_cast<int>(LABEL_TEXT_WIDTH));
	WarpLabelToGroup(label, text, pixels, line, anchor.x, anchor.y, groupOf, key, heightOffset);
	FinishLabel(label);
	return true;
}

// Bends the straight text along the group. For each glyph it looks across the label's line for the
// middle of the group's land there, then lays a curve through the first glyph's target, the mean
// of all middles and the last glyph's target. Glyphs are moved and turned but keep their size.
void CMapLabelBuilder::WarpLabelToGroup(MapLabel& label, const std::string& text, const SGroupPixels& pixels, const SLabelLine& line,
	float anchorX, float anchorZ, const std::vector<int>& groupOf, int key, float heightOffset) const
{
	const size_t quads = label.vertices.size() / 6;
	if (quads == 0)
		return;
	std::vector<SLabelPoint> targets;
	SLabelPoint middleSum;
	std::vector<SLineCell> cells;
	const float dy = line.y1 - line.y0;
	// Slope of the perpendicular to the label's line. A nearly level line would divide by almost
	// zero, so its perpendicular is handled as a plain vertical instead.
	const float slope = std::fabs(dy) > 0.01f ? -(line.x1 - line.x0) / dy : 0.0f;
	for (size_t q = 0; q < quads; ++q)
	{
		const SWorldLabelVertex* quad = &label.vertices[q * 6];
		const SLabelPoint g{anchorX + (quad[0].x + quad[4].x) / 2.0f, anchorZ + (quad[0].z + quad[4].z) / 2.0f};
		float x0 = g.x, y0 = static_cast<float>(pixels.minY), x1 = g.x, y1 = static_cast<float>(pixels.maxY);
		if (std::fabs(dy) > 0.01f)
		{
			const float c = g.y - slope * g.x;
			x0 = static_cast<float>(pixels.minX);
			x1 = static_cast<float>(pixels.maxX);
			y0 = slope * x0 + c;
			y1 = slope * x1 + c;
			for (auto [x, y] : {std::pair<float*, float*>{&x0, &y0}, {&x1, &y1}})
			{
				// Cuts the perpendicular to the group's extent and moves x along with y. For a
				// line from (0, 0) to (10, 5) the slope is -2; through (4, 2) c is 10, so at x 0 y
				// is 10, and a maxY of 6 moves that end to (2, 6). A level perpendicular has slope
				// 0 and skips the division.
				const float clamped = std::clamp(*y, static_cast<float>(pixels.minY), static_cast<float>(pixels.maxY));
				if (clamped != *y && slope != 0.0f)
					*x = (clamped - c) / slope;
				*y = clamped;
			}
		}
		const int count = RasterizeLabelLine(x0, y0, x1, y1, cells, MaxCells());
		// Water may be crossed here whatever the entry says. The glyph's centre favours the nearby
		// stretch over a somewhat longer one elsewhere.
		const int run = FindLabelRun(cells, count, groupOf, key, true, false, g.x, g.y);
		SLabelPoint q2 = g;
		if (run > 0)
		{
			const SLineCell& a = cells[0];
			const SLineCell& b = cells[static_cast<size_t>(run - 1)];
			q2 = SLabelPoint{static_cast<float>(a.x + b.x) / 2.0f, static_cast<float>(a.y + b.y) / 2.0f};
		}
		middleSum = middleSum + q2;
		// The curve's ends go halfway from the straight position to the middle of the land, which
		// softens the bend; a glyph without a run stays at its straight position.
		targets.push_back((g + q2) * 0.5f);
	}
	SLabelPoint start = targets.front();
	SLabelPoint end = targets.back();
	const SLabelPoint middle = middleSum * (1.0f / static_cast<float>(quads));
	SLabelPoint outerStart = OuterPoint(start, middle, end);
	SLabelPoint outerEnd = OuterPoint(end, middle, start);
	// Keeps the text reading left to right. The outer points must be swapped with their ends, or
	// the curve would bend the wrong way there.
	if (end.x < start.x)
	{
		std::swap(start, end);
		std::swap(outerStart, outerEnd);
	}
	const size_t characters = text.size();
	size_t q = 0;
	for (size_t i = 0; i < characters && q < quads; ++i)
	{
		const CBitmapFont::SGlyph* glyph = label.font->GetGlyph(static_cast<unsigned char>(text[i]));
		if (glyph == nullptr || glyph->height <= 0)
			continue;
		// Position goes by character index, blanks included, which is how the added spacing takes
		// effect. Five characters give f 0, 0.25, 0.5, 0.75, 1, so t is 0, 0.5, 1 on the first
		// half and 0.5, 1 on the second.
		const float f = characters > 1 ? static_cast<float>(i) / static_cast<float>(characters - 1) : 0.0f;
		const bool firstHalf = f <= 0.5f;
		const auto at = [&](float t) {
			return firstHalf ? LabelCurvePoint(outerStart, start, middle, end, t) : LabelCurvePoint(start, middle, end, outerEnd, t);
		};
		const float t = firstHalf ? 2.0f * f : 2.0f * (f - 0.5f);
		const SLabelPoint p = at(t);
		// The step goes forward in the lower half of t and backward in the upper, so the curve is
		// not sampled outside 0 to 1.
		const SLabelPoint tangent =
			characters > 1 ? LabelNormalised(t <= 0.5f ? at(t + TANGENT_STEP) - p : p - at(t - TANGENT_STEP)) : SLabelPoint{1.0f, 0.0f};
		const SLabelPoint normal{-tangent.y, tangent.x};
		SWorldLabelVertex* quad = &label.vertices[q * 6];
		// Half the glyph's size along and across the text, read from the quad before its corners
		// are overwritten.
		const float e = std::hypot(quad[1].x - quad[0].x, quad[1].z - quad[0].z) / 2.0f;
		const float a = std::hypot(quad[2].x - quad[0].x, quad[2].z - quad[0].z) / 2.0f;
		const SLabelPoint corners[4] = {p - tangent * e - normal * a, p + tangent * e - normal * a, p - tangent * e + normal * a,
			p + tangent * e + normal * a};
		for (int v : {0, 1, 2, 3, 4, 5})
		{
			quad[v].x = corners[LABEL_CORNER_OF_VERTEX[v]].x;
			quad[v].z = corners[LABEL_CORNER_OF_VERTEX[v]].y;
		}
		FitGlyphToTerrain(quad, heightOffset);
		// Advances for drawn characters only; the skipped ones have no quad, and counting them
		// would shift the letters after them.
		++q;
	}
}

// Lays the quad on the plane that best fits the ground at its four corners, so that the glyph
// tilts without folding between its two triangles. The final x and z must already be set.
void CMapLabelBuilder::FitGlyphToTerrain(SWorldLabelVertex* quad, float offset) const
{
	const auto sample = [this](const SWorldLabelVertex& v) {
		const float h = m_Map.terrainHeight ? m_Map.terrainHeight(v.x, v.z) : 0.0f;
		return std::max(h, MINIMUM_HEIGHT);
	};
	const float hA = sample(quad[0]);
	const float hB = sample(quad[1]);
	const float hC = sample(quad[2]);
	const float hD = sample(quad[4]);
	// Corner samples A 10, B 14, C 10, D 18, all above the minimum, with offset 0 give mean 13, e1
	// 3 and e2 1, so the corners become 9, 15, 11 and 17.
	const float mean = (hA + hB + hC + hD) / 4.0f + offset;
	const float e1 = ((hB - hA) + (hD - hC)) / 4.0f;
	const float e2 = ((hC - hA) + (hD - hB)) / 4.0f;
	const float heights[4] = {mean - e1 - e2, mean + e1 - e2, mean - e1 + e2, mean + e1 + e2};
	for (int v = 0; v < 6; ++v)
		quad[v].y = heights[LABEL_CORNER_OF_VERTEX[v]];
}

bool CMapLabelBuilder::PlaceText(MapLabel& label, const std::string& text, float x, float z, float rotation, float scale,
	CBitmapFont& font) const
{
	if (DrawnGlyphs(text, font) == 0)
		return false;
	label.font = &font;
	label.vertices.clear();
	// At rotation 0 the text runs along x with its top towards z; a positive rotation turns it
	// from x towards z.
	const SVector3 up{-std::sin(rotation), 0.0f, std::cos(rotation)};
	const SVector3 right{std::cos(rotation), 0.0f, std::sin(rotation)};
	font.BuildWorldTextGeometry(label.vertices, text, SVector3{x, 0.0f, z}, up, right, scale, static_cast<int>(LABEL_TEXT_WIDTH));
	for (size_t q = 0; q + 6 <= label.vertices.size(); q += 6)
		FitGlyphToTerrain(&label.vertices[q], 0.0f);
	FinishLabel(label);
	return true;
}

// Call it after the last change to the vertices: bounds and buffer are both made from them.
// Without a device the bounds are still computed, but the geometry stays released. The vertices
// are kept afterwards because DrawMapLabels joins runs from them.
void CMapLabelBuilder::FinishLabel(MapLabel& label) const
{
	for (int axis = 0; axis < 3; ++axis)
	{
		label.minimum[axis] = std::numeric_limits<float>::max();
		label.maximum[axis] = std::numeric_limits<float>::lowest();
	}
	for (const SWorldLabelVertex& v : label.vertices)
	{
		const float values[3] = {v.x, v.y, v.z};
		for (int axis = 0; axis < 3; ++axis)
		{
			label.minimum[axis] = std::min(label.minimum[axis], values[axis]);
			label.maximum[axis] = std::max(label.maximum[axis], values[axis]);
		}
	}
	if (label.geometry == nullptr)
		label.geometry = std::make_unique<CPrimitivesContainer>();
	label.geometry->Release();
	if (m_Device == nullptr)
		return;
	label.geometry->SetManaged(true);
	label.geometry->CreateVertices(m_Device, static_cast<int>(label.vertices.size()), sizeof(SWorldLabelVertex), FVF_XYZ | FVF_TEX1, false,
		true);
	if (void* target = label.geometry->LockVertices())
	{
		std::copy_n(reinterpret_cast<const char*>(label.vertices.data()), label.vertices.size() * sizeof(SWorldLabelVertex),
			static_cast<char*>(target));
		label.geometry->UnlockVertices();
	}
}

// The null geometry marks the slot as empty; font and bounds keep their old values, so they mean
// nothing until the next build.
void CMapLabelBuilder::ClearLabel(MapLabel& label) const
{
	if (label.geometry != nullptr)
		label.geometry->Release();
	label.geometry.reset();
	label.vertices.clear();
}

// Builds one label per group and returns the province whose entry supplied it, in slot order. With
// provinces 3 and 4 under key 7 and 9 under key 8, the result is 3 and 9 if both labels can be
// built. Slots already in the set are reused, and the surplus is cleared and cut off.
std::vector<int> CMapLabelBuilder::BuildFittedLabels(const std::vector<SMapLabelEntry>& entries, CBitmapFont& font, MapLabelSet& labels,
	const std::vector<float>& steps, float heightOffset) const
{
	// -1 means no group or a group already handled, so it can't serve as a group key here.
	std::vector<int> groupOf(m_Map.provinces.size(), -1);
	for (const SMapLabelEntry& entry : entries)
	{
		if (entry.province > 0 && entry.province < static_cast<int>(groupOf.size()))
			groupOf[static_cast<size_t>(entry.province)] = entry.groupKey;
	}
	std::vector<int> owners;
	for (const SMapLabelEntry& entry : entries)
	{
		if (entry.province <= 0 || entry.province >= static_cast<int>(groupOf.size()) || groupOf[static_cast<size_t>(entry.province)] == -1)
			continue;
		if (labels.size() <= owners.size())
			labels.resize(owners.size() + 1);
		const int key = entry.groupKey;
		// A failed group adds no owner, so the next group gets the same slot and the labels stay
		// without gaps.
		if (BuildFittedLabel(groupOf, key, entry, font, labels[owners.size()], steps, heightOffset))
			owners.push_back(entry.province);
		// Retires the whole group, even after a failure, so its other entries neither repeat the
		// label nor try again.
		std::replace(groupOf.begin(), groupOf.end(), key, -1);
	}
	for (size_t slot = owners.size(); slot < labels.size(); ++slot)
		ClearLabel(labels[slot]);
	labels.resize(owners.size());
	return owners;
}

// Rebuilds one slot from the entry's province alone; other provinces with the same key are not
// included. A failure empties the slot but keeps it, so the indices of the other labels hold.
void CMapLabelBuilder::UpdateFittedLabel(const SMapLabelEntry& entry, int slot, CBitmapFont& font, MapLabelSet& labels,
	const std::vector<float>& steps, float heightOffset) const
{
	if (slot < 0 || entry.province <= 0 || entry.province >= static_cast<int>(m_Map.provinces.size()))
		return;
	if (labels.size() <= static_cast<size_t>(slot))
		labels.resize(static_cast<size_t>(slot) + 1);
	std::vector<int> groupOf(m_Map.provinces.size(), -1);
	groupOf[static_cast<size_t>(entry.province)] = entry.groupKey;
	if (!BuildFittedLabel(groupOf, entry.groupKey, entry, font, labels[static_cast<size_t>(slot)], steps, heightOffset))
		ClearLabel(labels[static_cast<size_t>(slot)]);
}

void CMapLabelBuilder::AppendPlacedLabel(int province, const std::string& name, CBitmapFont& font, MapLabelSet& labels) const
{
	// The slot is added even if the province id is out of range or the name draws nothing; it then
	// stays empty, so each call adds exactly one.
	labels.emplace_back();
	UpdatePlacedLabel(province, name, static_cast<int>(labels.size()) - 1, font, labels);
}

void CMapLabelBuilder::UpdatePlacedLabel(int province, const std::string& name, int slot, CBitmapFont& font, MapLabelSet& labels) const
{
	if (slot < 0 || province <= 0 || province >= static_cast<int>(m_Map.provinces.size()))
		return;
	if (labels.size() <= static_cast<size_t>(slot))
		labels.resize(static_cast<size_t>(slot) + 1);
	MapLabel& label = labels[static_cast<size_t>(slot)];
	const SLabelProvince& place = m_Map.provinces[static_cast<size_t>(province)];
	if (!PlaceText(label, name, place.textX, place.textZ, place.textRotation, place.textScale, font))
		ClearLabel(label);
}
