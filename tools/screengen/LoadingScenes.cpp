/*
 * Paints three 1920 x 1440 sea scenes by laying strokes over one another on a canvas, from the
 * farthest thing to the nearest. Each scene starts with PaintSky, whose Shade call overwrites the
 * whole canvas and so has to come first. Distant ridges follow, then the sea, which hides what
 * they painted below its top row, and then the ships. Randomness comes from the fixed seeds handed
 * to the noise and hash functions, so a scene keeps its look until a seed, a size or a position
 * changes. Rows count downwards, so heights are subtracted from a base.
 */
#include "LoadingScenes.h"

#include "ShipPainter.h"

#include <cmath>
#include <vector>

namespace
{
// One colour of a gradient, at a position that runs from 0 at the top of the sky to 1 at the
// horizon.
struct SStop
{
	double at;
	SColour colour;
};

// Stops must be non-empty and sorted by position; outside their range the nearest end colour
// holds. Between stops the blend is eased: with stops at 0.35 and 0.7, t = 0.525 lies halfway and
// gives an equal mix. Two stops at the same position never divide by zero, because t must already
// exceed the earlier one for the later one to be tried.
SColour Ramp(const std::vector<SStop>& stops, double t)
{
	if (t <= stops.front().at)
		return stops.front().colour;
	for (std::size_t i = 1; i < stops.size(); ++i)
		if (t <= stops[i].at)
			return Mix(stops[i - 1].colour, stops[i].colour, SmoothStep(0.0, 1.0, (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at)));
	return stops.back().colour;
}

// The sky from the top of the picture to the horizon, with banks of cloud lit from below.
void PaintSky(CCanvas& canvas, double horizon, const std::vector<SStop>& stops, SColour cloud, SColour cloudLight, double cover, uint32_t seed)
{
	canvas.Shade([&](double x, double y) {
		// Below the horizon t stays at 1, so the rest of the canvas gets the last stop's colour
		// until the sea is painted over it.
		const double t = Clamp01(y / horizon);
		SColour c = Ramp(stops, t);
		// Clouds stretched along the horizon, thinner near it.
		const double n = FractalNoise(x / 420.0, y / 90.0, 5, seed);
		// A larger cover lowers the noise level at which cloud begins: 0.42 starts it at 0.58 and
		// makes it full at 0.80. The second factor thins it from three quarters of the way down to
		// nothing at the horizon.
		const double density = SmoothStep(1.0 - cover, 1.0 - cover + 0.22, n) * (1.0 - SmoothStep(0.75, 1.0, t));
		// Compares the noise 14 rows further down with the noise here. Equal values give 0.5, and
		// a difference of one twelfth either way reaches 0 or 1.
		const double lit = Clamp01((FractalNoise(x / 420.0, (y + 14.0) / 90.0, 5, seed) - n) * 6.0 + 0.5);
		c = Mix(c, Mix(cloud, cloudLight, lit * t), density * 0.85);
		return c;
	});
}

// The sea from the horizon down: deeper and darker towards the viewer, streaked with the sky's light.
void PaintSea(CCanvas& canvas, double horizon, SColour far, SColour near, SColour glint, double sunX, double glitterWidth, uint32_t seed)
{
	canvas.Tint(0, static_cast<int>(horizon), canvas.Width(), canvas.Height(), [&](double x, double y, double& alpha) {
		alpha = 1.0;
		// Runs from 0 at the horizon to 1 at the canvas's last row, so the horizon must lie above
		// the bottom edge or this divides by zero.
		const double depth = (y - horizon) / (canvas.Height() - horizon);
		// The square root makes the near colour arrive early: at a depth of 0.25 the mix is
		// already half and half. The clamp keeps a point slightly above the horizon from reaching
		// the root as a negative number.
		SColour c = Mix(far, near, SmoothStep(0.0, 1.0, std::sqrt(Clamp01(depth))));
		// Waves grow with nearness to give perspective: their height scale goes from 2 rows at the
		// horizon to 32 at the bottom, their width scale from 160 to 660.
		const double stretch = 2.0 + depth * 30.0;
		const double wave = FractalNoise(x / (160.0 + depth * 500.0), (y - horizon) / stretch, 4, seed);
		// The edges are given in falling order on purpose: the troughs, where the noise is low,
		// get the darkening, in full at 0.2 and not at all from 0.45 up.
		c = Mix(c, Scale(c, 0.78), SmoothStep(0.45, 0.2, wave) * 0.6);
		const double crest = SmoothStep(0.62, 0.75, wave);
		c = Mix(c, glint, crest * (0.25 + 0.35 * (1.0 - depth)));
		// A width of 0 means no glitter under the sun, and the test also keeps the spread below
		// from being a zero divisor.
		if (glitterWidth > 0.0)
		{
			// The column of light widens towards the viewer: a width of 260 reaches 91 pixels to
			// each side at the horizon and 429 at the bottom.
			const double spread = glitterWidth * (0.35 + depth * 1.3);
			const double off = std::abs(x - sunX) / spread;
			const double column = off < 1.0 ? (1.0 - off) * (1.0 - off) : 0.0;
			c = Mix(c, glint, column * SmoothStep(0.5, 0.7, wave) * 0.95);
		}
		return c;
	});
}

// The crest of a range of hills: it rises from the base height at both ends and wanders by noise.
double RidgeTop(double x, double base, double rise, double roughness, double x0, double x1, uint32_t seed)
{
	// The hill is a parabola, 0 at x0 and x1 and 1 midway, scaled by noise: a noise of 0 leaves 45
	// percent of the rise and a noise of 1 the full rise. Outside x0 to x1 the clamp leaves the
	// crest at the base.
	const double along = Clamp01((x - x0) / (x1 - x0));
	const double shoulder = 4.0 * along * (1.0 - along);
	return base - rise * shoulder * (0.45 + 0.55 * FractalNoise(x / roughness, 0.5, 5, seed));
}

// Fills from the crest down without stopping at the base, so whatever should hide the foot of the
// hills has to be painted afterwards.
void PaintRidge(CCanvas& canvas, double base, double rise, double roughness, SColour top, SColour bottom, double x0, double x1, uint32_t seed)
{
	canvas.FillBelow(
		x0, x1, [=](double x) { return RidgeTop(x, base, rise, roughness, x0, x1, seed); },
		[=](double x, double y) {
			// The shifted seed keeps the mottling of the slope from following the noise that
			// shaped the crest.
			const double n = FractalNoise(x / 60.0, y / 40.0, 3, seed + 7u);
			const SColour shade = Mix(top, bottom, Clamp01((y - (base - rise)) / (rise * 1.4)));
			return Mix(shade, Scale(top, 0.8), n * 0.35);
		},
		1.0);
}

// Builds the tower upwards from the row given as ground, each part painted over the one before:
// walls, shaded right side, bands, gallery, lamp room, roof and light.
void PaintLighthouse(CCanvas& canvas, double x, double ground, SColour stone, SColour dark)
{
	canvas.FillPolygon({{x - 26, ground}, {x + 26, ground}, {x + 17, ground - 170}, {x - 17, ground - 170}}, stone, 1.0);
	canvas.FillPolygon({{x + 4, ground}, {x + 26, ground}, {x + 17, ground - 170}, {x + 2, ground - 170}}, dark, 0.45);
	for (int band = 0; band < 3; ++band)
	{
		const double y = ground - 40 - band * 45;
		// Each band is 2.4 pixels narrower on either side than the one below, which follows the
		// tower: it loses 9 pixels a side over 170 rows, so about 2.4 over the 45 between bands.
		canvas.FillPolygon({{x - 24 + band * 2.4, y}, {x + 24 - band * 2.4, y}, {x + 23 - band * 2.4, y - 12}, {x - 23 + band * 2.4, y - 12}}, dark, 0.8);
	}
	canvas.FillPolygon({{x - 24, ground - 170}, {x + 24, ground - 170}, {x + 24, ground - 178}, {x - 24, ground - 178}}, dark, 1.0);
	canvas.FillPolygon({{x - 13, ground - 178}, {x + 13, ground - 178}, {x + 13, ground - 204}, {x - 13, ground - 204}}, Rgb(255, 222, 140), 1.0);
	canvas.FillPolygon({{x - 17, ground - 204}, {x + 17, ground - 204}, {x, ground - 228}}, dark, 1.0);
	canvas.Glow(x, ground - 191, 170, Rgb(255, 214, 130), 0.55);
}

// A walled town on a hill: houses with roofs, a tower and a dome, lit windows.
void PaintTown(CCanvas& canvas, double left, double right, double ground, SColour wall, SColour roof, SColour light, uint32_t seed)
{
	double x = left;
	int house = 0;
	while (x < right)
	{
		// The second argument of HashUnit separates the draws, so that width, height, shade and
		// windows of one house don't depend on each other. Adding a new property needs a number of
		// its own.
		const double width = 34.0 + 46.0 * HashUnit(static_cast<uint32_t>(house), 1u, seed);
		const double height = 50.0 + 90.0 * HashUnit(static_cast<uint32_t>(house), 2u, seed);
		const double along = (x - left) / (right - left);
		// Houses stand on a parabola that rises 120 pixels midway between left and right.
		const double base = ground - 120.0 * 4.0 * along * (1.0 - along);
		const SColour face = Mix(wall, Scale(wall, 0.75), HashUnit(static_cast<uint32_t>(house), 3u, seed));
		// The walls go 40 rows below the base because the base is taken at the left edge only. On
		// a town 1440 wide the slope can drop about 27 rows across an 80 pixel house.
		canvas.FillPolygon({{x, base + 40}, {x + width, base + 40}, {x + width, base - height}, {x, base - height}}, face, 1.0);
		canvas.FillPolygon({{x - 4, base - height}, {x + width + 4, base - height}, {x + width / 2, base - height - width * 0.55}}, roof, 1.0);
		for (int row = 0; row < 3; ++row)
			for (int column = 0; column < 2; ++column)
				if (HashUnit(static_cast<uint32_t>(house * 8 + row * 2 + column), 4u, seed) < 0.45 && base - height + 14 + row * 26 < base + 20)
				{
					const double wx = x + width * (0.22 + column * 0.42);
					const double wy = base - height + 14 + row * 26;
					canvas.FillPolygon({{wx, wy}, {wx + 8, wy}, {wx + 8, wy + 12}, {wx, wy + 12}}, light, 0.95);
				}
		// The last house may stick out past the right limit, as only its left edge is tested.
		x += width + 2.0;
		++house;
	}
	const double middle = (left + right) / 2.0;
	// The crest of the hill, on which the tower and the domed hall are placed; it must change
	// together with the 120 above.
	const double top = ground - 120.0;
	canvas.FillPolygon({{middle - 130, top - 20}, {middle - 88, top - 20}, {middle - 88, top - 250}, {middle - 130, top - 250}}, Scale(wall, 0.9), 1.0);
	canvas.FillPolygon({{middle - 136, top - 250}, {middle - 82, top - 250}, {middle - 109, top - 330}}, roof, 1.0);
	canvas.FillPolygon({{middle - 116, top - 200}, {middle - 102, top - 200}, {middle - 102, top - 170}, {middle - 116, top - 170}}, light, 0.9);
	canvas.FillPolygon({{middle + 40, top - 10}, {middle + 180, top - 10}, {middle + 180, top - 120}, {middle + 40, top - 120}}, wall, 1.0);
	canvas.FillEllipse(middle + 110, top - 120, 62, 70, roof, 1.0);
	canvas.FillPolygon({{middle + 40, top - 124}, {middle + 180, top - 124}, {middle + 180, top - 118}, {middle + 40, top - 118}}, Scale(wall, 0.7), 1.0);
	// Starts at the very top of the dome, 120 + 70 rows above the crest.
	canvas.Line({middle + 110, top - 190}, {middle + 110, top - 230}, 4.0, roof, 1.0);
}

// Banks of powder smoke rolling from a line of ships.
void PaintSmoke(CCanvas& canvas, double cx, double cy, double rx, double ry, SColour colour, double alpha, uint32_t seed)
{
	canvas.Tint(static_cast<int>(cx - rx), static_cast<int>(cy - ry), static_cast<int>(cx + rx), static_cast<int>(cy + ry),
		[&](double x, double y, double& weight) {
			const double dx = (x - cx) / rx;
			const double dy = (y - cy) / ry;
			// 1 in the middle of the ellipse and 0 on its rim and beyond, so the corners of the
			// box get weight 0 and no hard rectangle shows.
			const double envelope = Clamp01(1.0 - (dx * dx + dy * dy));
			const double n = FractalNoise(x / 90.0, y / 70.0, 5, seed);
			// Near the middle even moderate noise passes the threshold, while towards the rim only
			// the densest puffs do; the last factor fades what is left there.
			weight = alpha * SmoothStep(0.35, 0.75, n * (0.55 + envelope * 0.9)) * SmoothStep(0.0, 0.3, envelope);
			const double shade = FractalNoise((x + 25.0) / 90.0, (y - 25.0) / 70.0, 5, seed) - n;
			return Mix(colour, Scale(colour, 0.62), Clamp01(0.5 - shade * 5.0));
		});
}
}

CCanvas PaintCoastAtDusk()
{
	CCanvas canvas(LOADING_SCREEN_WIDTH, LOADING_SCREEN_HEIGHT);
	const double horizon = 860.0;
	const double sunX = 1330.0;
	const double sunY = 790.0;
	PaintSky(canvas, horizon,
		{{0.0, Rgb(34, 30, 72)}, {0.35, Rgb(92, 62, 118)}, {0.7, Rgb(214, 120, 92)}, {0.9, Rgb(246, 172, 96)}, {1.0, Rgb(252, 206, 128)}},
		Rgb(70, 52, 90), Rgb(255, 170, 110), 0.42, 11u);
	canvas.Glow(sunX, sunY, 620, Rgb(255, 196, 120), 0.5);
	canvas.FillDisc(sunX, sunY, 62, Rgb(255, 232, 170), 1.0);
	canvas.Glow(sunX, sunY, 180, Rgb(255, 244, 200), 0.7);
	// The base lies one row below the horizon, so the ends of the range vanish behind the sea.
	PaintRidge(canvas, horizon + 1, 60, 180, Rgb(112, 80, 110), Rgb(120, 90, 112), 980, 1920, 21u);
	PaintSea(canvas, horizon, Rgb(150, 104, 120), Rgb(22, 28, 58), Rgb(255, 200, 130), sunX, 260.0, 31u);
	// The headland on the left with its lighthouse, dark against the evening.
	PaintRidge(canvas, 1700, 1000, 420, Rgb(38, 32, 44), Rgb(20, 18, 26), -500, 1000, 41u);
	// RidgeTop needs exactly the arguments of the headland's PaintRidge call, or the lighthouse
	// floats or sinks. The extra 12 rows bury its foot in the slope.
	PaintLighthouse(canvas, 300, RidgeTop(300, 1700, 1000, 420, -500, 1000, 41u) + 12.0, Rgb(74, 60, 70), Rgb(20, 16, 22));
	SShip far{1020, 900, 0.55, -1};
	far.light = 0.35;
	PaintShip(canvas, far, 0.14);
	SShip near{1510, 1130, 1.45, -1};
	near.light = 0.5;
	near.flag = Rgb(30, 60, 150);
	PaintShip(canvas, near, 0.14);
	return canvas;
}

CCanvas PaintHarbourAtDawn()
{
	CCanvas canvas(LOADING_SCREEN_WIDTH, LOADING_SCREEN_HEIGHT);
	const double horizon = 880.0;
	PaintSky(canvas, horizon,
		{{0.0, Rgb(96, 138, 186)}, {0.5, Rgb(170, 188, 206)}, {0.85, Rgb(240, 208, 170)}, {1.0, Rgb(250, 224, 180)}},
		Rgb(196, 190, 200), Rgb(255, 226, 190), 0.38, 12u);
	canvas.Glow(380, 860, 700, Rgb(255, 226, 170), 0.45);
	PaintRidge(canvas, horizon - 20, 240, 300, Rgb(120, 130, 150), Rgb(130, 136, 150), -100, 2020, 22u);
	// At the ends of the hill the walls reach down to row 940, which the quay then covers from row
	// 918.
	PaintTown(canvas, 260, 1700, 900, Rgb(214, 196, 168), Rgb(150, 74, 56), Rgb(255, 210, 120), 23u);
	// The quay along the water.
	canvas.FillPolygon({{0, 918}, {1920, 918}, {1920, 960}, {0, 960}}, Rgb(150, 136, 116), 1.0);
	canvas.FillPolygon({{0, 948}, {1920, 948}, {1920, 960}, {0, 960}}, Rgb(96, 86, 74), 1.0);
	// The water begins at the quay's lower edge, not at the horizon, and its glitter is centred on
	// the column of the glow in the sky.
	PaintSea(canvas, 960, Rgb(170, 176, 180), Rgb(40, 70, 92), Rgb(255, 236, 200), 380, 200.0, 32u);
	SShip moored{520, 1000, 0.9, 1};
	moored.furled = true;
	moored.light = 0.85;
	PaintShip(canvas, moored, 0.16);
	SShip second{1180, 1010, 1.0, -1};
	second.furled = true;
	second.light = 0.85;
	second.flag = Rgb(30, 140, 130);
	PaintShip(canvas, second, 0.16);
	SShip leaving{1620, 1180, 1.6, -1};
	leaving.light = 0.9;
	leaving.flag = Rgb(30, 40, 120);
	PaintShip(canvas, leaving, 0.16);
	return canvas;
}

CCanvas PaintStraitsBattle()
{
	CCanvas canvas(LOADING_SCREEN_WIDTH, LOADING_SCREEN_HEIGHT);
	const double horizon = 840.0;
	PaintSky(canvas, horizon,
		{{0.0, Rgb(46, 52, 64)}, {0.5, Rgb(104, 108, 112)}, {0.9, Rgb(196, 170, 130)}, {1.0, Rgb(220, 190, 140)}},
		Rgb(70, 72, 80), Rgb(200, 170, 130), 0.55, 13u);
	// The straits: cliffs closing in from both sides.
	PaintRidge(canvas, horizon + 2, 420, 220, Rgb(70, 66, 64), Rgb(50, 48, 48), -300, 560, 24u);
	PaintRidge(canvas, horizon + 2, 360, 220, Rgb(64, 62, 62), Rgb(46, 44, 46), 1420, 2300, 25u);
	// The glitter width of 0 switches the sun's column off, so the 960 has no effect.
	PaintSea(canvas, horizon, Rgb(120, 118, 110), Rgb(24, 34, 44), Rgb(230, 210, 170), 960, 0.0, 33u);
	// Index 0 is the far line, higher and smaller. It is finished before the near line, whose
	// ships and smoke may then cover it.
	const double lineY[2] = {930.0, 1080.0};
	const double lineScale[2] = {0.6, 1.1};
	for (int side = 0; side < 2; ++side)
		for (int i = 0; i < 3; ++i)
		{
			SShip ship{side == 0 ? 620.0 + i * 300.0 : 420.0 + i * 520.0, lineY[side], lineScale[side], side == 0 ? 1 : -1};
			ship.light = side == 0 ? 0.45 : 0.7;
			ship.flag = side == 0 ? Rgb(30, 40, 120) : Rgb(200, 40, 50);
			PaintShip(canvas, ship, 0.12);
			// The broadside: flashes at the gun ports and smoke rolling off.
			for (int gun = 0; gun < 4; ++gun)
			{
				// Four flashes at -60, -20, 20 and 60 times the scale from the ship's middle, so
				// they stay on the hull at either size.
				const double gx = ship.x + (gun * 40.0 - 60.0) * ship.scale;
				const double gy = ship.waterline - 24.0 * ship.scale;
				canvas.Glow(gx, gy, 46 * ship.scale, Rgb(255, 210, 120), 0.8);
			}
			// Painted after the ship so that it veils the hull, and shifted to the side facing
			// points to: 44 pixels left for a near ship of scale 1.1. The seeds run from 50 to 55,
			// giving each ship a cloud of its own.
			PaintSmoke(canvas, ship.x + 40.0 * ship.scale * ship.facing, ship.waterline - 50.0 * ship.scale, 260 * ship.scale, 90 * ship.scale, Rgb(214, 208, 198),
				0.8, 50u + static_cast<uint32_t>(side * 3 + i));
		}
	return canvas;
}
