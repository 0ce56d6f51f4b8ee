// What a view's window handle tells those listening to it: that the view was activated or deactivated.
#pragma once

class CWindowHandle;

class CWindowHandleListener
{
public:
	virtual ~CWindowHandleListener() = default;
	virtual void OnActivated(CWindowHandle* handle) = 0;
	virtual void OnDeactivated(CWindowHandle* handle) = 0;
};
