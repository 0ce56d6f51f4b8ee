// What the lobby client screen hears from its login handler: a login result arrived.
#pragma once

class CLoginListener
{
public:
	virtual ~CLoginListener() = default;
	virtual void OnLoginResult() = 0;
};
