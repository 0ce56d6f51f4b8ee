/*
 * Paints the menu's graphics: a sea chart as the backdrop, the title lettering and a card with a
 * flag for each language. The chart comes from one field of numbers, Landness: the level COAST
 * divides sea from land, and the coastline and the shallows are drawn along levels of it. The
 * title and the names on the cards come from text masks that are grown, blurred and laid down in
 * layers, lowest first. Cards and their file names are looked up by column in one shared table, so
 * the two stay in step.
 */
#include "MenuArt.h"

#include "ShipPainter.h"
#include "TextPainter.h"

#include <cmath>
#include <vector>

namespace
{
// These colours are set by calls to Rgb at program start, so the painters must not be run from a
// static initialiser in another source file.
const SColour INK = Rgb(70, 46, 28);
const SColour GOLD_LIGHT = Rgb(255, 232, 150);
const SColour GOLD_DARK = Rgb(170, 110, 36);

// How much a chart point is land rather than sea: an inland sea opening in the middle, coasts wandering by noise,
// and an archipelago rising in its south-east.
double Landness(double x, double y)
{
	// The coasts wander: the chart's points are pushed about by noise before they are measured.
	const double wx = x + 320.0 * (FractalNoise(x / 600.0, y / 600.0, 4, 72u) - 0.5);
	const double wy = y + 260.0 * (FractalNoise(x / 600.0, y / 600.0, 4, 73u) - 0.5);
	const double ex = (wx - 940.0) / 720.0;
	const double ey = (wy - 560.0) / 360.0;
	// Adds nothing near the centre of the ellipse and its full share beyond a squared distance of
	// 1.3. With the weights below, noise must pass about 0.96 to make land at the centre, but only
	// about 0.24 outside the basin.
	const double basin = SmoothStep(0.1, 1.3, ex * ex + ey * ey);
	// The falling edges make windows: full within 80 columns of 1160 and 40 rows of 680, gone at
	// 300 and 200. The islands stay in that patch however the noise falls.
	const double islands = SmoothStep(0.5, 0.8, FractalNoise(x / 90.0, y / 90.0, 4, 71u)) * SmoothStep(300.0, 80.0, std::abs(x - 1160.0)) *
						   SmoothStep(200.0, 40.0, std::abs(y - 680.0));
	return 0.7 * FractalNoise(wx / 300.0, wy / 300.0, 6, 70u) + 0.5 * basin + 0.45 * islands - 0.05;
}

// The level of Landness from which a point counts as land. Raising it floods the coasts, and the
// shallows move along because their levels are measured from it.
constexpr double COAST = 0.62;
// Offsets from the 1920 x 1080 sheet to the canvas. Add them to place something at a sheet
// position; subtract them to ask Landness about a canvas point.
constexpr double CHART_LEFT = (MENU_BACKDROP_WIDTH - 1920) / 2.0;
constexpr double CHART_TOP = (MENU_BACKDROP_HEIGHT - 1080) / 2.0;

// The point of the unit circle at k thirty-seconds of a turn, from square roots alone (the same bits on any machine).
SPoint2 Turn32(int k)
{
	// Entry i is the cosine of i times 11.25 degrees, found with the half-angle formula. Order
	// matters: 4 gives 2 and 6, and those give the odd entries.
	double c[9];
	c[0] = 1.0;
	c[8] = 0.0;
	c[4] = std::sqrt(0.5);
	c[2] = std::sqrt((1.0 + c[4]) / 2.0);
	c[6] = std::sqrt((1.0 - c[4]) / 2.0);
	c[1] = std::sqrt((1.0 + c[2]) / 2.0);
	c[7] = std::sqrt((1.0 - c[2]) / 2.0);
	c[3] = std::sqrt((1.0 + c[6]) / 2.0);
	c[5] = std::sqrt((1.0 - c[6]) / 2.0);
	// Wraps any k into 0 to 31, negative ones too: -8 becomes 24.
	k = ((k % 32) + 32) % 32;
	const int quarter = k / 8;
	const int within = k % 8;
	const double a = c[within];
	// The sine of an angle is the cosine of what is left to a right angle, so the same table read
	// from the other end serves.
	const double b = c[8 - within];
	// Each case turns the first quarter's point by another 90 degrees. As rows count downwards, k
	// runs clockwise on the picture: 0 points right, 8 down, 16 left and 24 up.
	switch (quarter)
	{
	case 0:
		return SPoint2{a, b};
	case 1:
		return SPoint2{-b, a};
	case 2:
		return SPoint2{-a, -b};
	default:
		return SPoint2{b, -a};
	}
}

// Shared by the chart and the cards; callers set the size of the blotches by scaling the
// coordinates they pass.
SColour Parchment(double x, double y)
{
	const double blotch = FractalNoise(x / 260.0, y / 260.0, 4, 80u);
	return Mix(Rgb(206, 180, 134), Rgb(234, 216, 174), blotch);
}

// Rays come first and the disc after them, so that the disc mutes them under the star.
void PaintCompassRose(CCanvas& canvas, double cx, double cy, double radius)
{
	for (int ray = 0; ray < 32; ++ray)
	{
		const SPoint2 direction = Turn32(ray);
		const SPoint2 end{cx + direction.x * 2600.0, cy + direction.y * 2600.0};
		// Every fourth ray, one each 45 degrees, is wider and darker and lines up with a point of
		// the star.
		canvas.Line({cx, cy}, end, ray % 4 == 0 ? 1.4 : 0.9, INK, ray % 4 == 0 ? 0.28 : 0.14);
	}
	canvas.FillDisc(cx, cy, radius * 0.78, Rgb(238, 222, 184), 0.9);
	canvas.Line({cx - radius * 0.78, cy}, {cx + radius * 0.78, cy}, 1.0, INK, 0.5);
	for (int ring = 0; ring < 2; ++ring)
	{
		const double r = radius * (ring == 0 ? 0.78 : 0.7);
		// The box is padded because the ring reaches 1.2 pixels beyond r and the casts cut off
		// fractions.
		canvas.FillShape(static_cast<int>(cx - r - 2), static_cast<int>(cy - r - 2), static_cast<int>(cx + r + 3), static_cast<int>(cy + r + 3),
			[=](double x, double y) {
				const double d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
				return d > r - 1.2 && d < r + 1.2;
			},
			INK, 0.8);
	}
	// Eight points, each half dark and half light, the four cardinal ones longer.
	for (int point = 0; point < 8; ++point)
	{
		// The -8 makes point 0 look up, and each step of 4 is 45 degrees clockwise, so even points
		// are the cardinal ones. For a radius of 150 they are 150 long and 24 to a side, the
		// others 93 and 18.
		const int turn = point * 4 - 8;
		const double length = radius * (point % 2 == 0 ? 1.0 : 0.62);
		const double side = radius * (point % 2 == 0 ? 0.16 : 0.12);
		const SPoint2 toTip = Turn32(turn);
		// A quarter turn to either side of the tip gives the two base corners. The index goes down
		// to -16 here, which Turn32 wraps.
		const SPoint2 toLeft = Turn32(turn - 8);
		const SPoint2 toRight = Turn32(turn + 8);
		const SPoint2 tip{cx + toTip.x * length, cy + toTip.y * length};
		const SPoint2 left{cx + toLeft.x * side, cy + toLeft.y * side};
		const SPoint2 right{cx + toRight.x * side, cy + toRight.y * side};
		canvas.FillPolygon({{cx, cy}, left, tip}, point % 2 == 0 ? Rgb(150, 40, 36) : Rgb(60, 70, 100), 1.0);
		canvas.FillPolygon({{cx, cy}, right, tip}, Rgb(236, 220, 180), 1.0);
		canvas.Line({cx, cy}, tip, 1.2, INK, 0.8);
		canvas.Line(left, tip, 1.0, INK, 0.7);
		canvas.Line(right, tip, 1.0, INK, 0.7);
	}
	// Covers the spot where all the triangles and their ink lines meet.
	canvas.FillDisc(cx, cy, radius * 0.06, GOLD_DARK, 1.0);
}

void PaintFrame(CCanvas& canvas)
{
	const int w = canvas.Width();
	const int h = canvas.Height();
	for (int inset : {22, 34})
	{
		// The outer line is the heavy one. The marks below count on these insets: they run from 23
		// to 33, between the lines at 22 and 34.
		const double width = inset == 22 ? 3.0 : 1.4;
		canvas.Line({static_cast<double>(inset), static_cast<double>(inset)}, {static_cast<double>(w - inset), static_cast<double>(inset)}, width, INK, 0.85);
		canvas.Line({static_cast<double>(inset), static_cast<double>(h - inset)}, {static_cast<double>(w - inset), static_cast<double>(h - inset)}, width, INK, 0.85);
		canvas.Line({static_cast<double>(inset), static_cast<double>(inset)}, {static_cast<double>(inset), static_cast<double>(h - inset)}, width, INK, 0.85);
		canvas.Line({static_cast<double>(w - inset), static_cast<double>(inset)}, {static_cast<double>(w - inset), static_cast<double>(h - inset)}, width, INK, 0.85);
	}
	// Degree marks between the two lines, alternately filled.
	for (int x = 34, mark = 0; x < w - 34; x += 64, ++mark)
		if (mark % 2 == 0)
		{
			canvas.FillPolygon({{double(x), 23}, {double(x + 64), 23}, {double(x + 64), 33}, {double(x), 33}}, INK, 0.55);
			canvas.FillPolygon({{double(x), double(h - 33)}, {double(x + 64), double(h - 33)}, {double(x + 64), double(h - 23)}, {double(x), double(h - 23)}}, INK, 0.55);
		}
	for (int y = 34, mark = 0; y < h - 34; y += 64, ++mark)
		if (mark % 2 == 0)
		{
			canvas.FillPolygon({{23, double(y)}, {33, double(y)}, {33, double(y + 64)}, {23, double(y + 64)}}, INK, 0.55);
			canvas.FillPolygon({{double(w - 33), double(y)}, {double(w - 23), double(y)}, {double(w - 23), double(y + 64)}, {double(w - 33), double(y + 64)}}, INK, 0.55);
		}
}

// The result has the size of the text mask, so it is laid at the same position. Growth stops at
// the mask's edge, so the mask needs an empty margin of at least the radius.
std::vector<float> Outline(const STextMask& text, int radius)
{
	return GrowMask(text.coverage, text.width, text.height, radius);
}

// What one card shows. Bands are equal stripes from top to bottom and there must be at least one;
// charge is a colour used only when charged is set.
struct SLanguageCard
{
	// The middle part of the card's file name, so changing it renames the picture.
	const char* file;
	std::u32string name;
	std::vector<SColour> bands;
	bool charged;
	SColour charge;
};

// The localisation's columns in order; the flags are those of the language choice.
const std::vector<SLanguageCard>& LanguageCards()
{
	// Built on the first call and kept from then on. The position in the list is the column number
	// that callers pass, so entries must not be reordered on their own.
	static const std::vector<SLanguageCard> cards = {
		{"code", U"Code", {Rgb(90, 90, 90), Rgb(160, 160, 160)}, false, {}},
		{"english", U"English", {Rgb(200, 40, 50), Rgb(245, 240, 230), Rgb(30, 60, 140)}, true, Rgb(245, 240, 230)},
		{"french", U"Fran\u00E7ais", {Rgb(30, 70, 160), Rgb(240, 240, 240), Rgb(210, 50, 50)}, false, {}},
		{"german", U"Deutsch", {Rgb(30, 30, 30), Rgb(200, 30, 30), Rgb(240, 200, 40)}, false, {}},
		{"polish", U"Polski", {Rgb(245, 245, 245), Rgb(210, 30, 60)}, false, {}},
		{"spanish", U"Espa\u00F1ol", {Rgb(190, 30, 40), Rgb(245, 200, 40), Rgb(190, 30, 40)}, true, Rgb(190, 30, 40)},
		{"italian", U"Italiano", {Rgb(40, 140, 70), Rgb(245, 245, 240), Rgb(200, 40, 50)}, false, {}},
		{"swedish", U"Svenska", {Rgb(40, 90, 170)}, true, Rgb(245, 200, 40)},
		{"czech", U"\u010Ce\u0161tina", {Rgb(245, 245, 245), Rgb(210, 40, 50)}, true, Rgb(30, 70, 150)},
		{"hungarian", U"Magyar", {Rgb(200, 50, 50), Rgb(245, 245, 240), Rgb(60, 130, 70)}, false, {}},
		{"dutch", U"Nederlands", {Rgb(180, 40, 50), Rgb(245, 245, 245), Rgb(40, 70, 140)}, false, {}},
		{"portugese", U"Portugu\u00EAs", {Rgb(40, 120, 60), Rgb(200, 40, 40)}, true, Rgb(245, 200, 40)},
		{"russian", U"\u0420\u0443\u0441\u0441\u043A\u0438\u0439", {Rgb(245, 245, 245), Rgb(40, 70, 160), Rgb(200, 40, 50)}, false, {}},
		{"finnish", U"Suomi", {Rgb(245, 245, 245)}, true, Rgb(40, 80, 160)},
	};
	return cards;
}

// Moves the point to the nearest spot of the box shrunk by the radius and measures the distance.
// In a box from 0 to 100 with radius 12, (4, 4) is inside, as 64 + 64 is under 144, while (2, 2)
// is outside with 200. The box must be at least two radii wide and high.
bool InsideRoundedBox(double x, double y, double x0, double y0, double x1, double y1, double radius)
{
	const double cx = x < x0 + radius ? x0 + radius : (x > x1 - radius ? x1 - radius : x);
	const double cy = y < y0 + radius ? y0 + radius : (y > y1 - radius ? y1 - radius : y);
	return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius && x >= x0 && x <= x1 && y >= y0 && y <= y1;
}
}

CCanvas PaintMenuBackdrop()
{
	CCanvas canvas(MENU_BACKDROP_WIDTH, MENU_BACKDROP_HEIGHT);
	const double cx = MENU_BACKDROP_WIDTH / 2.0;
	const double cy = MENU_BACKDROP_HEIGHT / 2.0;
	canvas.Shade([&](double x, double y) {
		// The chart is laid out on a sheet of 1920 x 1080 around the canvas's middle.
		const double land = Landness(x - CHART_LEFT, y - CHART_TOP);
		SColour c = Parchment(x, y);
		if (land < COAST)
		{
			// The sea, washed blue-green, with lines of shallows running along the coast.
			c = Mix(c, Rgb(120, 156, 150), 0.42 + 0.18 * SmoothStep(COAST, COAST - 0.2, land));
			for (int line = 1; line <= 3; ++line)
			{
				// The lines lie at 0.598, 0.576 and 0.554, each fainter than the last through the
				// division by its number. They fade out 0.0045 from their level, so they can't run
				// into each other.
				const double level = COAST - line * 0.022;
				c = Mix(c, INK, 0.35 * SmoothStep(0.0045, 0.0015, std::abs(land - level)) / line);
			}
		}
		else
		{
			// Land: darker inland.
			const double height = SmoothStep(COAST, COAST + 0.25, land);
			c = Mix(c, Rgb(150, 128, 84), height * 0.45);
		}
		// Done after both branches, so the ink falls on the sea side and the land side of the
		// coast alike.
		c = Mix(c, INK, 0.85 * SmoothStep(0.006, 0.0, std::abs(land - COAST)));
		// Dark towards the edges, so that the title and the menu stand out in the middle.
		const double dx = (x - cx) / cx;
		const double dy = (y - cy) / cy;
		// Columns count less than rows, which suits a wide picture: the middle of a side edge
		// gives about 0.84, the middle of the top edge 1, and a corner about 1.30, which is past
		// 1.25 and gets the full darkening to 38 percent.
		const double edge = std::sqrt(dx * dx * 0.7 + dy * dy);
		return Scale(c, 1.0 - 0.62 * SmoothStep(0.35, 1.25, edge));
	});
	// The parallels and meridians of the chart.
	for (int x = 160; x < MENU_BACKDROP_WIDTH; x += 320)
		canvas.Line({double(x), 36}, {double(x), double(MENU_BACKDROP_HEIGHT - 36)}, 1.0, INK, 0.16);
	for (int y = 140; y < MENU_BACKDROP_HEIGHT; y += 200)
		canvas.Line({36, double(y)}, {double(MENU_BACKDROP_WIDTH - 36), double(y)}, 1.0, INK, 0.16);
	PaintCompassRose(canvas, 1460 + CHART_LEFT, 800 + CHART_TOP, 150);
	SShip ship{560 + CHART_LEFT, 640 + CHART_TOP, 0.55, 1};
	// Chart colours replace the ship's defaults, and the second ship copies hull, band and sail
	// from this one, so a change here affects both.
	ship.hull = Rgb(96, 64, 40);
	ship.band = Rgb(150, 110, 60);
	ship.sail = Rgb(238, 224, 192);
	ship.flag = Rgb(150, 40, 36);
	ship.light = 0.8;
	PaintShip(canvas, ship, 0.0);
	SShip second{1120 + CHART_LEFT, 430 + CHART_TOP, 0.4, -1};
	second.hull = ship.hull;
	second.band = ship.band;
	second.sail = ship.sail;
	second.flag = Rgb(60, 70, 100);
	second.light = 0.8;
	PaintShip(canvas, second, 0.0);
	// Last, so that the compass rays and the grid run beneath the border.
	PaintFrame(canvas);
	return canvas;
}

// Nothing shades the canvas first, so pixels that no mask or stroke touches keep their initial
// alpha.
CCanvas PaintTitle(const std::string& faceFolder)
{
	CCanvas canvas(TITLE_WIDTH, TITLE_HEIGHT);
	const CTextPainter titleFace(faceFolder + "/DejaVuSerif-Bold.ttf", 136);
	const CTextPainter subtitleFace(faceFolder + "/DejaVuSerif-Bold.ttf", 28);
	const STextMask title = titleFace.Mask(U"TALVORA", 12, 12);
	const STextMask subtitle = subtitleFace.Mask(U"WARS OF THE MERIDIAN SEA", 8, 5);
	const int titleX = (TITLE_WIDTH - title.width) / 2;
	const int titleY = -10;
	const int subtitleX = (TITLE_WIDTH - subtitle.width) / 2;
	const int subtitleY = 168;

	// Layers go from widest to narrowest: a soft shadow grown by 6, a dark rim grown by 4, then
	// the letters themselves. Any other order would bury the letters.
	std::vector<float> shadow = Outline(title, 6);
	BlurMask(shadow, title.width, title.height, 5);
	canvas.BlendMask(shadow, title.width, titleX + 4, titleY + 8, [](int, int) { return Rgb(10, 6, 4); }, 0.75);
	canvas.BlendMask(Outline(title, 4), title.width, titleX, titleY, [](int, int) { return Rgb(44, 26, 12); }, 1.0);
	// The canvas row 100 above the baseline, where the gradient starts. It includes titleY, so
	// moving the title moves its shading too.
	const double top = titleY + title.baseline - 100.0;
	canvas.BlendMask(title.coverage, title.width, titleX, titleY,
		[=](int, int y) {
			// Reaches 1 on the baseline. The first mix is done at 0.45 and the second begins at
			// 0.5, leaving a narrow strip of the middle gold between them.
			const double t = Clamp01((y - top) / 100.0);
			// Bright at the letters' tops, a band of light across their middles, deep gold at their feet.
			return Mix(Mix(GOLD_LIGHT, Rgb(226, 170, 64), SmoothStep(0.0, 0.45, t)), GOLD_DARK, SmoothStep(0.5, 1.0, t));
		},
		1.0);

	std::vector<float> subtitleShadow = Outline(subtitle, 3);
	BlurMask(subtitleShadow, subtitle.width, subtitle.height, 3);
	canvas.BlendMask(subtitleShadow, subtitle.width, subtitleX, subtitleY, [](int, int) { return Rgb(10, 6, 4); }, 0.85);
	canvas.BlendMask(subtitle.coverage, subtitle.width, subtitleX, subtitleY, [](int, int) { return Rgb(244, 230, 192); }, 1.0);
	// Rules with a diamond at their outer ends on both sides of the subtitle.
	const double ruleY = subtitleY + subtitle.baseline - 10.0;
	for (int side = -1; side <= 1; side += 2)
	{
		// Measured outwards from the centre, with side mirroring the sign: each rule starts 4
		// pixels beyond the subtitle's mask and is 126 long.
		const double inner = TITLE_WIDTH / 2.0 + side * (subtitle.width / 2.0 + 4.0);
		const double outer = TITLE_WIDTH / 2.0 + side * (subtitle.width / 2.0 + 130.0);
		// The wide dark stroke goes under the narrow bright one and shows as an edge on both
		// sides.
		canvas.Line({inner, ruleY}, {outer, ruleY}, 5.0, Rgb(20, 12, 6), 0.6);
		canvas.Line({inner, ruleY}, {outer, ruleY}, 2.0, GOLD_LIGHT, 1.0);
		canvas.FillPolygon({{outer - 9, ruleY}, {outer, ruleY - 7}, {outer + 9, ruleY}, {outer, ruleY + 7}}, Rgb(226, 170, 64), 1.0);
	}
	return canvas;
}

// The column isn't checked: it must be 0 to 13, and a negative one would turn into a huge index
// through the cast.
CCanvas PaintLanguageCard(int column, const std::string& faceFolder)
{
	const SLanguageCard& card = LanguageCards()[static_cast<std::size_t>(column)];
	CCanvas canvas(LANGUAGE_CARD_WIDTH, LANGUAGE_CARD_HEIGHT);
	const double w = LANGUAGE_CARD_WIDTH;
	const double h = LANGUAGE_CARD_HEIGHT;
	// Three nested boxes make border, gold rim and face. Inset plus radius is 13 for each (1 + 12,
	// 4 + 9, 7 + 6), so the corners share their centres and the rims keep an even width.
	canvas.FillShape(0, 0, LANGUAGE_CARD_WIDTH, LANGUAGE_CARD_HEIGHT, [=](double x, double y) { return InsideRoundedBox(x, y, 1, 1, w - 1, h - 1, 12); },
		Rgb(60, 38, 18), 1.0);
	canvas.FillShape(0, 0, LANGUAGE_CARD_WIDTH, LANGUAGE_CARD_HEIGHT, [=](double x, double y) { return InsideRoundedBox(x, y, 4, 4, w - 4, h - 4, 9); },
		Rgb(214, 168, 72), 1.0);
	canvas.Tint(0, 0, LANGUAGE_CARD_WIDTH, LANGUAGE_CARD_HEIGHT, [=](double x, double y, double& alpha) {
		// A weight of 0 leaves the rim painted before as it is.
		alpha = InsideRoundedBox(x, y, 7, 7, w - 7, h - 7, 6) ? 1.0 : 0.0;
		return Mix(Parchment(x * 3.0, y * 3.0), Rgb(196, 166, 118), SmoothStep(0.0, h, y) * 0.5);
	});
	// The flag, a cloth of 104 x 64 with a dark edge and a shadow, shaded as if it hung in gentle folds.
	const double fw = 104.0;
	const double fh = 64.0;
	const double fx = (w - fw) / 2.0;
	const double fy = 12.0;
	canvas.FillPolygon({{fx + 4, fy + 4}, {fx + fw + 4, fy + 4}, {fx + fw + 4, fy + fh + 4}, {fx + 4, fy + fh + 4}}, Rgb(40, 26, 12), 0.35);
	canvas.Tint(static_cast<int>(fx), static_cast<int>(fy), static_cast<int>(fx + fw), static_cast<int>(fy + fh), [&](double x, double y, double& alpha) {
		alpha = 1.0;
		const double u = (x - fx) / fw;
		const double v = (y - fy) / fh;
		// Both limits come to about 2 pixels, 0.02 of 104 and 0.03 of 64, so the dark edge is
		// equally thick all round.
		if (u < 0.02 || v < 0.03 || u > 0.98 || v > 0.97)
			return Rgb(30, 24, 20);
		// Picks the stripe by height: with three bands, v = 0.5 gives 1.5, cut to index 1. The
		// minimum keeps the index on the last band.
		SColour c = card.bands[std::min(card.bands.size() - 1, static_cast<std::size_t>(v * card.bands.size()))];
		// The charge is a cross with its upright left of the middle, centred at 0.35. Both arms
		// are about 12 pixels thick, 0.12 of the width and 0.18 of the height.
		if (card.charged && ((u > 0.29 && u < 0.41) || (v > 0.41 && v < 0.59)))
			c = card.charge;
		// The fraction restarts three times across the cloth, and the parabola makes each fold
		// full bright in its middle and 84 percent at its sides.
		const double fold = u * 3.0 - std::floor(u * 3.0);
		const double light = 4.0 * fold * (1.0 - fold);
		return Scale(c, 0.84 + 0.16 * light);
	});
	const CTextPainter face(faceFolder + "/DejaVuSerif-Bold.ttf", 24);
	const STextMask name = face.Mask(card.name, 2, 1);
	// Subtracting the baseline puts every name's letters on row 110, whatever accents or
	// descenders make its mask taller.
	canvas.BlendMask(name.coverage, name.width, (LANGUAGE_CARD_WIDTH - name.width) / 2, 110 - name.baseline, [](int, int) { return INK; }, 1.0);
	return canvas;
}

// Gives the bare name without a folder: column 3 is card_german.png. The same limits on the column
// hold as for PaintLanguageCard.
std::string LanguageCardName(int column)
{
	return std::string("card_") + LanguageCards()[static_cast<std::size_t>(column)].file + ".png";
}
