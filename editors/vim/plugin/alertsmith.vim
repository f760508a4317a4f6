" Alertsmith for Vim: edit the MsgBox call under the cursor in Alertsmith's
" window, and get it back in place.
"
"   :AlertsmithEdit          the call on the cursor's line, with the lines that
"                            continue it (" _") before and after
"   :'<,'>AlertsmithEdit     the lines given (a call in them, or none: then the
"                            new call goes on a line after them)
"
" Only the text reaches the buffer: what the program says on standard error
" is shown as a message, never put in place of the code. The window closed
" without Copy Code leaves the buffer as it was.
"
"   let g:alertsmith_program = '/path/to/alertsmith'   (default: alertsmith)
"   let g:alertsmith_options = ['--style', 'constants'] (default: none)

if exists('g:loaded_alertsmith')
  finish
endif
let g:loaded_alertsmith = 1

" The status of an edit closed without Copy Code.
let s:cancelled = 3

function! s:Continued(lnum) abort
  return getline(a:lnum) =~# '\(^\|\s\)_\s*$'
endfunction

" The first and last line of the statement on line `lnum`.
function! s:CallLines(lnum) abort
  let first = a:lnum
  while first > 1 && s:Continued(first - 1)
    let first -= 1
  endwhile
  let last = a:lnum
  while last < line('$') && s:Continued(last)
    let last += 1
  endwhile
  return [first, last]
endfunction

function! s:Replace(first, last, lines) abort
  let old = a:last - a:first + 1
  if len(a:lines) >= old
    call setline(a:first, a:lines[: old - 1])
    if len(a:lines) > old
      call append(a:last, a:lines[old :])
    endif
  else
    call setline(a:first, a:lines)
    silent execute (a:first + len(a:lines)) . ',' . a:last . 'delete _'
  endif
endfunction

function! s:Edit(range, line1, line2) abort
  let [first, last] = a:range > 0 ? [a:line1, a:line2] : s:CallLines(line('.'))
  let program = get(g:, 'alertsmith_program', 'alertsmith')
  let options = get(g:, 'alertsmith_options', [])
  let errors = tempname()
  " The program and its options go through the shell quoted, one by one; its
  " standard error to a file of its own, inside the parentheses, so that the
  " shell's own redirection for system() (both streams) takes only the text.
  " The blanks around keep bash from reading "((" (Vim adds its own) as arithmetic.
  let command = ' ( ' . join(map([program, '--edit'] + options, 'shellescape(v:val)'))
        \ . ' 2>' . shellescape(errors) . ' ) '
  let output = system(command, join(getline(first, last), "\n") . "\n")
  let status = v:shell_error
  let said = filereadable(errors) ? join(readfile(errors), ' ') : ''
  call delete(errors)
  if status == 0
    let lines = split(output, "\n", 1)
    if len(lines) > 1 && lines[-1] ==# ''
      call remove(lines, -1)
    endif
    call s:Replace(first, last, lines)
  elseif status == s:cancelled
    echo 'Alertsmith: edit cancelled, nothing changed'
  else
    echohl ErrorMsg
    echomsg 'Alertsmith: ' . (said !=# '' ? said : 'failed with status ' . status)
    echohl None
  endif
endfunction

command! -range -bar AlertsmithEdit call s:Edit(<range>, <line1>, <line2>)
