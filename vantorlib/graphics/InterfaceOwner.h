// The GUI object that draws with a 2D render object: the pick reports the owner for the object under the pointer.
#pragma once

class CPickHandler;
class CRenderObject;

class CInterfaceOwner
{
public:
	CPickHandler* m_Owner = nullptr;
	CRenderObject* m_Object = nullptr;

	bool operator==(const CInterfaceOwner& other) const = default;
};
