// Paints a sailing ship of the line in profile, and its reflection, for the loading screens' seas and harbours.
#pragma once

#include "Canvas.h"

struct SShip
{
	double x = 0.0;			// the middle of the hull
	double waterline = 0.0; // where the hull meets the water
	double scale = 1.0;		// 1 is a hull 200 pixels long
	int facing = 1;			// 1 sails to the right, -1 to the left
	SColour hull = Rgb(60, 42, 30);
	SColour band = Rgb(170, 130, 60);
	SColour sail = Rgb(226, 214, 186);
	SColour flag = Rgb(200, 40, 50);
	double light = 1.0;		// how much of the sky's light falls on it; 0 is a silhouette
	bool furled = false;	// sails taken in, as at anchor
};

// The ship, then its reflection below the waterline at the weight reflection (0 for none).
void PaintShip(CCanvas& canvas, const SShip& ship, double reflection);
