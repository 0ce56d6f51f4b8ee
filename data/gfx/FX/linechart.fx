// The lines of the line charts: the shared buffer holds forty segments, each two triangles whose vertices carry the
// index of their point in the run (x), the step to the segment's other end (y, +1 or -1) and the side of the line
// (z). vColorHeight holds the run's points: colour in x, y and z, height (0 to 1 of the box, from its bottom) in w.
// vScreenPosWidthHeight places the run (x, y of the box's top left corner where the run starts, width, height);
// vHalfLineWidthScale gives half the line's width and the step between points in pixels. InverseView takes screen
// pixels to clip space. An outline draws the line in black, one pixel wider on each side.

parameters
{
	mat4 InverseView;
	vec4 vColorHeight[41];
	vec4 vScreenPosWidthHeight;
	vec4 vHalfLineWidthScale;
	bool bIsOutline = false;
}

varyings
{
	vec3 colour;
}

vertex
{
	vec2 ChartPoint(int index)
	{
		float x = vScreenPosWidthHeight.x + float(index) * vHalfLineWidthScale.y;
		float y = vScreenPosWidthHeight.y + vScreenPosWidthHeight.w * (1.0 - vColorHeight[index].w);
		return vec2(x, y);
	}

	vec4 Line()
	{
		int index = int(vantor_Position.x);
		vec2 here = ChartPoint(index);
		vec2 along = ChartPoint(index + int(vantor_Position.y)) - here;
		vec2 direction = length(along) > 0.0 ? normalize(along) : vec2(1.0, 0.0);
		float halfWidth = vHalfLineWidthScale.x + (bIsOutline ? 1.0 : 0.0);
		vec2 placed = here + vec2(-direction.y, direction.x) * vantor_Position.z * halfWidth;
		colour = bIsOutline ? vec3(0.0) : vColorHeight[index].rgb;
		return InverseView * vec4(placed, 0.0, 1.0);
	}
}

fragment
{
	vec4 Colour()
	{
		return vec4(colour, 1.0);
	}
}

technique lines
{
	pass
	{
		vertex = Line;
		fragment = Colour;
		AlphaBlendEnable = false;
		ZEnable = false;
		CullMode = None;
	}
}
