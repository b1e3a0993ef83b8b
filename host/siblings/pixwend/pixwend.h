// The plug-in Pixwend, which turns an image or an area of a page into a file.
#pragma once

namespace host {

void ServePixwend();

}  // namespace host
