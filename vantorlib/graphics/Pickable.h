// A 3D render object the graphics object's pick tests, with the GUI object that handles its hits.
#pragma once

class CPickHandler;
class CRenderObject;

class CPickable
{
public:
	CPickHandler* m_Handler = nullptr;
	CRenderObject* m_Object = nullptr;

	bool operator==(const CPickable& other) const = default;
};
