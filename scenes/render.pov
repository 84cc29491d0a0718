// Renders a surface exported by Veltrix (the L key) with POV-Ray 3.7.
//
// The export is included as "veltrix.pov", the name the program offers. POV-Ray
// looks for it in the current directory first, then in every +L directory:
//   cd DIRECTORY-OF-THE-EXPORT
//   povray +ISCENES/render.pov +Ofractal.png +W640 +H480 -D
// where SCENES is this folder (scenes/ of the source tree, or
// share/veltrix/scenes under the install prefix); from anywhere else add
// +LDIRECTORY-OF-THE-EXPORT. An export saved under another name can be linked
// or copied to veltrix.pov. Any other size renders undistorted too (+W1920
// +H1080).
//
// veltrix-gen's mesh2 of the same surface (--format pov-mesh2) declares the same
// names (the box, its middle, ZLoc and "fractal") and sets its own language
// version, so it is included the same way: write it as veltrix.pov
//   veltrix-gen --shape Pyramid --iterations 3 --format pov-mesh2 -o veltrix.pov
// It parses faster and is smaller; with --colours its faces keep their own
// textures, and the texture below covers only a mesh without them.
#version 3.7;

global_settings { assumed_gamma 1.0 }

// The export is written in the 1.0 language: no semicolons after #declare and
// vectors without commas (a mesh2 file switches to 3.7 itself).
#version 1.0;
#include "veltrix.pov"
#version 3.7;

#declare Width = XMax - XMin;
#declare Height = YMax - YMin;
#declare Depth = ZMax - ZMin;
#declare Size = max(max(Width, Height), max(Depth, 1e-6));

// ZLoc is the spot the export suggests. The view's half angles are tan 1/2 up
// and tan Aspect/2 across; a flat or wide figure would not fit them from
// there, so the camera then moves back until the front of the box fits with a
// tenth to spare.
#declare Aspect = image_width / image_height;
#declare FitZ = ZMax + 1.1 * max(Height, Width / Aspect);
#declare CameraZ = max(max(ZLoc, FitZ), ZMid + 1e-3);

// Veltrix looks from +z towards -z with its y growing down the screen. POV-Ray
// is left-handed with y up, so the camera looks along -z with its sky at -y:
// x then runs to the right and y downwards, and the picture shows the figure
// as the program's view does, not mirrored. The right vector follows the
// picture's shape, so any size renders undistorted (4:3 gives POV-Ray's own).
camera {
  location <XMid, YMid, CameraZ>
  up y
  right x * Aspect
  sky <0, -1, 0>
  look_at <XMid, YMid, ZMid>
}

// A key light above and to the left of the eye (up is -y), and a weak fill.
light_source { <XMid - Size, YMid - 1.5 * Size, CameraZ + Size> color rgb 1 }
light_source { <XMid + Size, YMid + Size, CameraZ> color rgb 0.3 shadowless }

background { color rgb <0.05, 0.07, 0.15> }

object {
  fractal
  texture {
    pigment { color rgb <0.95, 0.62, 0.2> }
    finish { ambient 0.12 diffuse 0.75 specular 0.35 roughness 0.02 }
  }
}
