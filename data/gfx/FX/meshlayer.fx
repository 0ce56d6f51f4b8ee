// Lays the static models of a still view, drawn once into a layer (tex0 their colour, tex1 their depth, both of
// the frame's size), into the frame: each pixel the models cover takes their colour and depth where the depth test
// passes, as their own draws would; the rest of the frame is left as it is. The depth test and writes are the
// device's, as they stand for the models' own draws.

parameters
{
	sampler2D tex0 { AddressU = Clamp; AddressV = Clamp; MinFilter = Point; MagFilter = Point; MipFilter = None; }
	sampler2D tex1 { AddressU = Clamp; AddressV = Clamp; MinFilter = Point; MagFilter = Point; MipFilter = None; }
}

varyings
{
	vec2 uv;
}

vertex
{
	vec4 FullScreen()
	{
		uv = vec2(vantor_Position.x * 0.5 + 0.5, 0.5 - vantor_Position.y * 0.5);
		return vec4(vantor_Position.xy, 0.0, 1.0);
	}
}

fragment
{
	// The layer's pixels are the frame's: both are targets of one size, read texel for pixel.
	vec4 Lay()
	{
		ivec2 at = ivec2(gl_FragCoord.xy);
		float depth = texelFetch(tex1, at, 0).r;
		if (depth >= 1.0)
			discard;
		gl_FragDepth = depth;
		return texelFetch(tex0, at, 0);
	}
}

technique LayMeshes
{
	pass { vertex = FullScreen; fragment = Lay; CullMode = None; }
}
