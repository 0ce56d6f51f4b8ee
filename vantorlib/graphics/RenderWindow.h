// The window a graphics object shows its frames in, as far as the graphics engine moves it: the application's main window.
#pragma once

class CRenderWindow
{
public:
	virtual ~CRenderWindow() = default;

	// Places the window so that its drawing area, of that size, has its top left corner at (left, top) of the screen.
	virtual void Place(int left, int top, int width, int height) = 0;
	// Draws the window again.
	virtual void Repaint() = 0;

protected:
	CRenderWindow() = default;
	CRenderWindow(const CRenderWindow&) = default;
	CRenderWindow& operator=(const CRenderWindow&) = default;
};
