cmake_minimum_required(VERSION 3.25)
# The program's help as a page of the site: its own help file, with what the
# web page does differently added before the end.
file(READ ${HELP} help)
file(READ ${WEB} web)
string(REPLACE "</body>" "${web}</body>" help "${help}")
file(WRITE ${OUTPUT} "${help}")
