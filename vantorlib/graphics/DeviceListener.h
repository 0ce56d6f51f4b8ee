// What a holder of device resources hears from the graphics object when the device is lost and when it is back.
#pragma once

class CDeviceListener
{
public:
	virtual ~CDeviceListener() = default;

	// Frees what the device loss destroys.
	virtual void OnLostDevice() {}
	// Makes it again once the device is reset.
	virtual void OnResetDevice() {}
};
