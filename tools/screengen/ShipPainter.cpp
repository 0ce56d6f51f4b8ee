/*
 * Draws a three-masted ship from fixed outlines in the ship's own units, which a frame turns into
 * picture pixels. The ship and its reflection go through the same painting code; the reflection
 * flips the vertical axis and lowers the weight. Within one pass later shapes lie over earlier
 * ones: masts and rigging, sails, flag, then the hull with its band, ports and windows.
 */
#include "ShipPainter.h"

#include <vector>

namespace
{
// Ship's units to picture pixels: x across from the middle, y up from the waterline (negative is up).
struct SShipFrame
{
	// Held by reference, so a frame must not outlive the ship it was made from.
	const SShip& ship;
	bool mirrored;

	// With x 400, waterline 300, scale 2 and facing -1, the point (98, -44) lands at (204, 212),
	// and mirrored at (204, 388). Line widths do not pass through here, so callers multiply them
	// by the scale themselves.
	SPoint2 At(double x, double y) const
	{
		const double up = mirrored ? -y : y;
		return SPoint2{ship.x + ship.facing * x * ship.scale, ship.waterline + up * ship.scale};
	}

	std::vector<SPoint2> Shape(std::initializer_list<SPoint2> points) const
	{
		std::vector<SPoint2> out;
		for (const SPoint2& p : points)
			out.push_back(At(p.x, p.y));
		return out;
	}
};

// Fades the colour towards a near-black as the light falls to 0. The ship's parts all take their
// colours through this, so they darken together.
SColour Lit(SColour colour, const SShip& ship)
{
	return Mix(Rgb(22, 20, 26), colour, ship.light);
}

// Three sails on one mast, the lowest and widest first. Tops and bottoms are shares of the mast's
// height above the deck: at 196 the lowest sail runs from -94.8 down to -51.68.
void PaintSails(CCanvas& canvas, const SShipFrame& frame, const SShip& ship, double mast, double height, double alpha)
{
	const SColour sail = Lit(ship.sail, ship);
	const SColour shade = Lit(Scale(ship.sail, 0.72), ship);
	const double deck = -36.0;
	const double widths[3] = {62.0, 54.0, 40.0};
	const double tops[3] = {deck - height * 0.30, deck - height * 0.58, deck - height * 0.82};
	const double bottoms[3] = {deck - height * 0.08, deck - height * 0.34, deck - height * 0.60};
	for (int i = 0; i < 3; ++i)
	{
		const double half = widths[i] / 2.0;
		// A furled sail is a thick line in sail colour along its yard, and the rest of the loop is
		// skipped.
		if (ship.furled)
		{
			canvas.Line(frame.At(mast - half, tops[i]), frame.At(mast + half, tops[i]), 3.2 * ship.scale, sail, alpha);
			continue;
		}
		const double belly = (bottoms[i] - tops[i]) * 0.18;
		// The sail filled by the wind: its foot bellies out towards the bow.
		canvas.FillPolygon(frame.Shape({{mast - half, tops[i]}, {mast + half, tops[i]}, {mast + half + belly, bottoms[i] - belly * 0.4},
							   {mast + belly * 0.6, bottoms[i] + belly * 0.25}, {mast - half - belly * 0.3, bottoms[i] - belly * 0.4}}),
			sail, alpha);
		// A darker strip over about a third of the sail on the stern side, laid on thinly so that
		// the sail shows through.
		canvas.FillPolygon(frame.Shape({{mast - half, tops[i]}, {mast - half * 0.35, tops[i]}, {mast - half * 0.2, bottoms[i]},
							   {mast - half - belly * 0.3, bottoms[i] - belly * 0.4}}),
			shade, alpha * 0.55);
		canvas.Line(frame.At(mast - half - 3, tops[i]), frame.At(mast + half + 3, tops[i]), 1.6 * ship.scale, Lit(Rgb(50, 36, 26), ship), alpha);
	}
}

void PaintHull(CCanvas& canvas, const SShip& ship, bool mirrored, double alpha)
{
	const SShipFrame frame{ship, mirrored};
	const SColour hull = Lit(ship.hull, ship);
	const SColour band = Lit(ship.band, ship);
	const SColour rigging = Lit(Rgb(40, 30, 24), ship);
	// Positions and heights are tied to the fixed points below: the mainmast's head is at -36 -
	// 196 = -232, where the flag and a stay begin, and the others are at -186 and -206. Change
	// them together.
	const double masts[3] = {-50.0, 6.0, 56.0};
	const double heights[3] = {150.0, 196.0, 170.0};
	for (int i = 0; i < 3; ++i)
	{
		canvas.Line(frame.At(masts[i], -36), frame.At(masts[i], -36 - heights[i]), 2.6 * ship.scale, rigging, alpha);
		// Shrouds down to the rails on either side.
		canvas.Line(frame.At(masts[i], -36 - heights[i] * 0.8), frame.At(masts[i] - 22, -40), 0.9 * ship.scale, rigging, alpha * 0.6);
		canvas.Line(frame.At(masts[i], -36 - heights[i] * 0.8), frame.At(masts[i] + 22, -40), 0.9 * ship.scale, rigging, alpha * 0.6);
	}
	canvas.Line(frame.At(98, -44), frame.At(156, -76), 2.2 * ship.scale, rigging, alpha);
	// Drawn before the square sails, so those of the foremast lie over it.
	if (!ship.furled)
		canvas.FillPolygon(frame.Shape({{150, -74}, {60, -188}, {66, -60}}), Lit(ship.sail, ship), alpha);
	canvas.Line(frame.At(56, -206), frame.At(150, -74), 0.9 * ship.scale, rigging, alpha * 0.7);
	canvas.Line(frame.At(6, -232), frame.At(-50, -186), 0.9 * ship.scale, rigging, alpha * 0.7);
	for (int i = 0; i < 3; ++i)
		PaintSails(canvas, frame, ship, masts[i], heights[i], alpha);
	// The flag streams from the mainmast's head.
	canvas.FillPolygon(frame.Shape({{6, -232}, {-30, -228}, {-26, -220}, {6, -216}}), Lit(ship.flag, ship), alpha);

	// The outline covers the masts' feet at -36 and reaches 2 units below the waterline. The
	// mirrored one reaches 2 above it, so no gap opens between ship and reflection.
	canvas.FillPolygon(frame.Shape({{-98, -50}, {-62, -42}, {0, -37}, {60, -39}, {96, -46}, {110, -42}, {102, -22}, {88, -6}, {70, 2},
						   {-78, 2}, {-92, -10}, {-101, -32}}),
		hull, alpha);
	canvas.FillPolygon(frame.Shape({{-94, -30}, {0, -26}, {100, -30}, {99, -24}, {0, -20}, {-93, -24}}), band, alpha);
	for (int port = 0; port < 12; ++port)
	{
		// Twelve ports of 5 units, 15 apart: the first starts at -84, the last at 81.
		const double px = -84.0 + port * 15.0;
		canvas.FillPolygon(frame.Shape({{px, -27.5}, {px + 5, -27.5}, {px + 5, -22.5}, {px, -22.5}}), Lit(Rgb(24, 18, 14), ship), alpha);
	}
	// The stern gallery's windows catch the light.
	canvas.FillPolygon(frame.Shape({{-99, -44}, {-94, -44}, {-94, -36}, {-99, -36}}), Lit(Rgb(230, 190, 110), ship), alpha * 0.8);
}
}

// The reflection goes first, so the ship at full weight covers it where they overlap.
void PaintShip(CCanvas& canvas, const SShip& ship, double reflection)
{
	if (reflection > 0.0)
		PaintHull(canvas, ship, true, reflection);
	PaintHull(canvas, ship, false, 1.0);
}
