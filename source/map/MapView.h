// What the map asks of the view that shows it: the camera and the size of the screen, for finding what the mouse points at.
#pragma once

class CCamera;

class CMapView
{
public:
	virtual ~CMapView() = default;

	virtual const CCamera& GetMapCamera() const = 0;
	virtual float GetScreenWidth() const = 0;
	virtual float GetScreenHeight() const = 0;
};
